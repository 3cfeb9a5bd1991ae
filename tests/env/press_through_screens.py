#!/usr/bin/python3
# Walks the running program through every kind of window it shows, as a
# screen reader presses its buttons over AT-SPI: the results screen, the
# input screen, the scheme screen, the seven section messages of a separator
# run, and "Выход" at the end.
#
#   press_through_screens.py PID
import sys

# Nothing written beside the tests in the checkout.
sys.dont_write_bytecode = True

from screen_reader import (INPUT, MESSAGE, RESULTS, SCHEME, Atspi, descendant,  # noqa: E402
                           gone, press, wait_for, window)

pid = int(sys.argv[1])


def press_on(title, name):
    w = wait_for(lambda: window(pid, title), "the window " + title)
    b = descendant(w, name=name, role=Atspi.Role.PUSH_BUTTON)
    if b is None:
        raise SystemExit("no button %s on %s" % (name, title))
    press(b)


press_on(RESULTS, "Закрыть")
press_on(INPUT, "Основная схема")
press_on(SCHEME, "Закрыть")
press_on(INPUT, "Расчет сепаратора")
for _ in range(7):
    box = wait_for(lambda: window(pid, MESSAGE), "a section message")
    press_on(MESSAGE, "OK")
    wait_for(lambda: True if gone(box) else None, "the answered message to close")
press_on(INPUT, "Выход")
