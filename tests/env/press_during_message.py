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

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# An accessible is called through the interface class itself (Atspi.Text,
# Atspi.Action, ...): the node's own method of the same name may be another
# one (libatspi 2.56 with PyGObject 3.50 takes get_text for the interface
# getter), and the get_*_iface getters are deprecated.
TITLE = "ГАЗОРАСЧЕТ"
RESULTS = "РЕЗУЛЬТАТЫ РАСЧЕТА"
INPUT = "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ"
pid = int(sys.argv[1])
failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


def fresh(node):
    node.clear_cache()
    return node


def showing(node):
    return fresh(node).get_state_set().contains(Atspi.StateType.SHOWING)


def app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        a = desktop.get_child_at_index(i)
        if a is not None and a.get_process_id() == pid:
            return fresh(a)
    return None


def windows():
    a = app()
    if a is None:
        return []
    out = []
    for i in range(a.get_child_count()):
        w = a.get_child_at_index(i)
        if w is not None:
            out.append(fresh(w))
    return out


def wait_for(find, what, bound=30.0):
    # A bound on waiting, not a measure of speed.
    end = time.monotonic() + bound
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    raise SystemExit("gave up waiting for " + what)


def window(title):
    for w in windows():
        if w.get_name() == title and showing(w):
            return w
    return None


def descendant(node, name=None, role=None):
    for i in range(fresh(node).get_child_count()):
        c = node.get_child_at_index(i)
        if c is None:
            continue
        if (name is None or c.get_name() == name) and (role is None or c.get_role() == role):
            return c
        found = descendant(c, name, role)
        if found is not None:
            return found
    return None


def press(node):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i) == "Press":
            return Atspi.Action.do_action(node, i)
    raise SystemExit("no Press action on " + node.get_name())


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

def gone(node):
    try:
        return not showing(node)
    except GLib.Error:
        return True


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
