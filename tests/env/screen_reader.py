# What the screen-reader scripts share: the program's windows and controls
# as AT-SPI shows them, found by name and role, and their "Press" action.
#
# An accessible is called through the interface class itself (Atspi.Text,
# Atspi.Action, ...): the node's own method of the same name may be another
# one (libatspi 2.56 with PyGObject 3.50 takes get_text for the interface
# getter), and the get_*_iface getters are deprecated.
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401

RESULTS = "РЕЗУЛЬТАТЫ РАСЧЕТА"
INPUT = "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ"
SCHEME = "Основная схема"
MESSAGE = "ГАЗОРАСЧЕТ"


def fresh(node):
    node.clear_cache()
    return node


def showing(node):
    return fresh(node).get_state_set().contains(Atspi.StateType.SHOWING)


def gone(node):
    try:
        return not showing(node)
    except GLib.Error:
        return True


def windows(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        a = desktop.get_child_at_index(i)
        if a is not None and a.get_process_id() == pid:
            fresh(a)
            return [fresh(w) for w in (a.get_child_at_index(j) for j in range(a.get_child_count()))
                    if w is not None]
    return []


def window(pid, title):
    for w in windows(pid):
        if w.get_name() == title and showing(w):
            return w
    return None


def wait_for(find, what, bound=30.0):
    # A bound on waiting, not a measure of speed.
    end = time.monotonic() + bound
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    raise SystemExit("gave up waiting for " + what)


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
