#!/usr/bin/python3
# Drives the running program as a screen reader does, over AT-SPI: while the
# first section message of a separator run is open, presses "Расчет
# сепаратора" and "Расчет основной схемы" and changes a speed field. The box
# must stay the only thing that can be answered: one run of seven messages,
# the field's text unchanged, the input screen still the one shown.
#
#   press_during_message.py PID
import sys
import time

# Nothing written beside the tests in the checkout.
sys.dont_write_bytecode = True

from screen_reader import (INPUT, MESSAGE, RESULTS, Atspi, descendant, fresh,  # noqa: E402
                           gone, press, showing, wait_for)
from screen_reader import window as window_of  # noqa: E402
from screen_reader import windows as windows_of  # noqa: E402

TITLE = MESSAGE
pid = int(sys.argv[1])
failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


def windows():
    return windows_of(pid)


def window(title):
    return window_of(pid, title)


def open_box():
    for w in windows():
        if w.get_name() == TITLE and showing(w):
            return w
    return None


def message_text(box):
    for i in range(fresh(box).get_child_count()):
        c = box.get_child_at_index(i)
        if c is not None and c.get_role() == Atspi.Role.LABEL and c.get_name():
            return c.get_name()
    return ""


results = wait_for(lambda: window(RESULTS), "the results screen")
press(descendant(results, name="Закрыть", role=Atspi.Role.PUSH_BUTTON))
form1 = wait_for(lambda: window(INPUT), "the input screen")
separator = descendant(form1, name="Расчет сепаратора", role=Atspi.Role.PUSH_BUTTON)
main_line = descendant(form1, name="Расчет основной схемы", role=Atspi.Role.PUSH_BUTTON)
speed2 = descendant(form1, name="Скорость участка 2")

press(separator)
box = wait_for(open_box, "the first section message")
# While it is open: the actions a reader can take on the screen beneath.
press(separator)
press(main_line)
Atspi.EditableText.set_text_contents(speed2, "100")
# A press lands a moment after it is asked for (the button shows itself down
# first); give it that moment while the box is still open.
time.sleep(1.0)

texts = []
while box is not None and len(texts) <= 20:
    texts.append(message_text(box))
    press(descendant(box, name="OK", role=Atspi.Role.PUSH_BUTTON))
    wait_for(lambda: True if gone(box) else None, "the answered message to close")
    # The next message of the run follows at once; none after the last.
    end = time.monotonic() + 3.0
    box = open_box()
    while box is None and time.monotonic() < end:
        time.sleep(0.05)
        box = open_box()

if len(texts) != 7:
    fail("%d section messages instead of the 7 of one run: %r" % (len(texts), texts))
if len(texts) >= 2 and not texts[1].endswith("СКОРОСТЬ = 8"):
    fail("the second message shows a speed typed while the first was open: %r" % texts[1])
value = fresh(speed2)
shown = Atspi.Text.get_text(value, 0, Atspi.Text.get_character_count(value))
if shown != "8":
    fail("the row-2 speed field reads %r instead of its 8" % shown)
if window(INPUT) is None or window(RESULTS) is not None:
    fail("the screens changed under the message: showing %r" % [w.get_name() for w in windows() if showing(w)])
sys.exit(1 if failures else 0)
