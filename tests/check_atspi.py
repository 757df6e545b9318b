"""Drives the real program through AT-SPI and the keyboard: the Frequency Analyzer's 52 bars read
with the counts tarvex-cli prints, Tab and the arrows walk them, a new draw entered and saved by
keys alone is in tarvex-cli's record, and a ticket picked by keys alone reads the summary that
tarvex-cli check prints."""

import csv
import io
import re
import subprocess
import sys
import time

import pyatspi

TARVEX, CLI = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def expect(condition, what, seconds=10.0):
    """Checks `condition` (a function) until it holds, for a key's effect to arrive; `what` may be
    a function too, to say what was found instead."""
    end = time.monotonic() + seconds
    while True:
        try:
            if condition():
                return
        except Exception:  # an object going away under us; ask again
            pass
        if time.monotonic() > end:
            check(False, what() if callable(what) else what)
            return
        time.sleep(0.1)


def cli(*args):
    out = subprocess.run([CLI, *args], check=True, capture_output=True, text=True).stdout
    return list(csv.reader(io.StringIO(out)))


def wait(find, what, seconds=15.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # a window or a child going away under us; ask again
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit("gave up waiting for " + what)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    time.sleep(0.1)


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def states(obj):
    return obj.getState()


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tarvex":
            return app
    return None


def frame(app, caption):
    for f in children(app):
        if f.getRoleName() == "frame" and f.name == caption and states(f).contains(
                pyatspi.STATE_SHOWING):
            return f
    return None


def canvas(f, role):
    for c in children(f):
        if c.getRoleName() == role and c.childCount > 0:
            return c
    return None


def elements(list_, role):
    return [c for c in children(list_) if c.getRoleName() == role]


def focused_index(items):
    return [i for i, c in enumerate(items) if states(c).contains(pyatspi.STATE_FOCUSED)]


def focused_button(f):
    for c in children(f):
        for b in children(c):
            if b.getRoleName() == "push button" and states(b).contains(pyatspi.STATE_FOCUSED):
                return b.name
    return None


def status(f):
    for c in children(f):
        if c.getRoleName() == "status bar":
            return c.name
    return ""


program = subprocess.Popen([TARVEX])
try:
    app = wait(application, "the application named Tarvex")
    main = wait(lambda: frame(app, "KX State 'Tarvex' Lottery Analyzer"), "the main window")
    check(main.description != "", "the main window has a description")

    # The Frequency Analyzer, opened from its focused button by Return.
    wait(lambda: focused_button(main) == "Frequency Analyses", "the focus on the first button")
    key("Return")
    freq = wait(lambda: frame(app, "Frequency Analyzer"), "the Frequency Analyzer")
    check("how often" in freq.description.lower(), "the Frequency Analyzer says what it shows")
    chart = wait(lambda: canvas(freq, "list"), "the bars of the Frequency Analyzer")
    bars = elements(chart, "list item")
    check(len(bars) == 52, "52 bars, not %d" % len(bars))
    expected = cli("frequency", "--period", "1")[1:]
    for bar, (card, name, count) in zip(bars, expected):
        m = re.match(r"^(\w+ \w+): drawn (\d+) times? in the last 208 draws", bar.name)
        check(m is not None and m.group(1) == name and m.group(2) == count,
              "bar %s reads %r, the CLI says %s %s" % (card, bar.name, name, count))

    # The canvas has the focus as the screen opens; the arrows walk the bars, Tab leaves them for
    # the first period button and Shift+Tab comes back to the same bar.
    wait(lambda: focused_index(bars) == [0], "the focus on the first bar")
    for _ in range(3):
        key("Right")
    expect(lambda: focused_index(bars) == [3], lambda: "three Rights reach the fourth bar: %s" % focused_index(bars))
    key("End")
    expect(lambda: focused_index(bars) == [51], lambda: "End reaches the last bar: %s" % focused_index(bars))
    key("Left")
    expect(lambda: focused_index(bars) == [50], lambda: "Left goes back one bar: %s" % focused_index(bars))
    key("Home")
    expect(lambda: focused_index(bars) == [0], lambda: "Home reaches the first bar: %s" % focused_index(bars))
    key("Tab")
    expect(lambda: focused_button(freq) == "208 Draws", "Tab leaves the bars for the first period button")
    expect(lambda: focused_index(bars) == [], "no bar keeps the focus after Tab")
    key("shift+Tab")
    expect(lambda: focused_index(bars) == [0], "Shift+Tab comes back to the bar")
    # A period button by keys: the status says the new period, and the bars read it.
    key("Tab")
    expect(lambda: focused_button(freq) == "208 Draws", "Tab reaches the first period button")
    key("Tab")
    expect(lambda: focused_button(freq) == "104 Draws", "two Tabs reach the second period button")
    key("Return")
    expect(lambda: status(freq) == "Past Year (104 Draws)",
           lambda: "the status says the period: %r" % status(freq))
    expect(lambda: re.search(r"in the last 104 draws", bars[0].name) is not None,
           lambda: "the bars read the new period: %r" % bars[0].name)
    # The Help popup at the right end of the menu is in the tree.
    menus = [c for c in children(freq) if c.getRoleName() == "menu bar"]
    titles = [i.name for m in menus for i in children(m)]
    check("Help" in titles, "the Help popup is in the tree: %s" % titles)
    key("Escape")
    wait(lambda: frame(app, "Frequency Analyzer") is None, "the Frequency Analyzer to close")

    # A new draw by keys alone: Tab to the entry button, the next draw picked on the calendar,
    # five cards toggled on the grid, saved.
    wait(lambda: focused_button(main) is not None, "the focus back on a button of the main window")
    for _ in range(12):
        if focused_button(main) == "Enter New or Change Old Data":
            break
        before = focused_button(main)
        key("Tab")
        wait(lambda: focused_button(main) != before, "Tab to move on")
    check(focused_button(main) == "Enter New or Change Old Data", "Tab reaches the entry button")
    key("Return")
    select = wait(lambda: frame(app, "Enter New or Change Old Data - Select Date"),
                  "the entry date selection")
    days = wait(lambda: canvas(select, "list"), "the days of the calendar")
    wait(lambda: len(focused_index(elements(days, "list item"))) == 1, "the focus on the picked day")
    key("Next")  # Page Down: on to the next draw, the last one of the range
    expect(lambda: "the next draw" in status(select),
           lambda: "Page Down picks the next draw: %r" % status(select))
    picked = [d.name for d in elements(days, "list item")
              if states(d).contains(pyatspi.STATE_SELECTED)]
    check(len(picked) == 1 and "the next draw" in picked[0], "the picked day: %s" % picked)
    key("Tab")
    expect(lambda: focused_button(select) == "Enter/Change Data", "Tab reaches Enter/Change Data")
    key("Return")
    entry = wait(lambda: frame(app, "Enter New Data"), "the data-entry screen")
    grid = wait(lambda: canvas(entry, "list"), "the card grid")
    cards = elements(grid, "check box")
    check(len(cards) == 52, "52 cards on the grid, not %d" % len(cards))
    wait(lambda: focused_index(cards) == [0], "the focus on the card grid, on its first card")
    for step in range(4):
        key("space")
        expect(lambda: states(cards[step]).contains(pyatspi.STATE_CHECKED),
               "Space puts card %d into a slot" % (step + 1))
        key("Down")
        expect(lambda: focused_index(cards) == [step + 1], "Down moves to card %d" % (step + 2))
    # Four cards: the save is refused, and says why.
    key("Tab")
    expect(lambda: focused_button(entry) == "Save New Data and Exit", "Tab reaches the save button")
    key("Return")
    expect(lambda: "five cards" in status(entry),
           lambda: "a save of four cards says why: %r" % status(entry))
    check(frame(app, "Enter New Data") is not None, "the entry screen stays open")
    key("shift+Tab")
    expect(lambda: focused_index(cards) == [4], "Shift+Tab comes back to the fifth card")
    key("space")
    expect(lambda: states(cards[4]).contains(pyatspi.STATE_CHECKED), "Space puts card 5 in")
    checked = [c.name.split(":")[0] for c in cards if states(c).contains(pyatspi.STATE_CHECKED)]
    check(checked == ["Clubs 2", "Clubs 3", "Clubs 4", "Clubs 5", "Clubs 6"],
          "the five cards checked: %s" % checked)
    key("Tab")
    expect(lambda: focused_button(entry) == "Save New Data and Exit", "Tab reaches the save button")
    key("Return")
    wait(lambda: frame(app, "Enter New Data") is None, "the entry screen to close")
    select = wait(lambda: frame(app, "Enter New or Change Old Data - Select Date"),
                  "the date selection again")
    expect(lambda: status(select).startswith("Saved "),
           lambda: "the save is told: %r" % status(select))
    record = cli("record")
    newest = record[-1]
    check(len(record) == 1 + 388 and sorted(newest[2:]) == ["1", "2", "3", "4", "5"],
          "tarvex-cli record ends with the new draw: %s" % newest)

    # A ticket by keys alone: the Record menu's "Check a Ticket..." by Alt+R and Return, five
    # cards picked by the arrows and Space, and its summary read from the status line as
    # tarvex-cli check --summary prints it.
    key("Escape")
    wait(lambda: frame(app, "Enter New or Change Old Data - Select Date") is None,
         "the date selection to close")
    wait(lambda: focused_button(main) is not None, "the focus back on the main window")
    key("alt+r")
    key("Return")
    ticket = wait(lambda: frame(app, "Check a Ticket"), "the ticket check")
    grid = wait(lambda: canvas(ticket, "list"), "the ticket's card grid")
    cards = elements(grid, "check box")
    check(len(cards) == 52, "52 cards on the ticket's grid, not %d" % len(cards))
    for _ in range(8):
        if focused_index(cards):
            break
        key("Tab")
    expect(lambda: len(focused_index(cards)) == 1, "Tab reaches the ticket's card grid")
    for step in range(5):
        at = focused_index(cards)
        key("space")
        expect(lambda: at and states(cards[at[0]]).contains(pyatspi.STATE_CHECKED),
               "Space puts the focused card into the ticket (%d)" % (step + 1))
        if step < 4:
            key("Right")
            expect(lambda: focused_index(cards) not in ([], at),
                   "Right moves on from card %s" % at)
    numbers = {name: card for card, name, _ in cli("frequency", "--period", "1")[1:]}
    picked = [c.name.split(":")[0] for c in cards if states(c).contains(pyatspi.STATE_CHECKED)]
    check(len(picked) == 5 and all(p in numbers for p in picked),
          "five cards in the ticket: %s" % picked)
    summary = cli("check", ",".join(numbers[p] for p in picked if p in numbers), "--period", "1",
                  "--summary")
    check(summary[0] == ["matches", "draws", "expected"] and len(summary) > 1,
          "tarvex-cli check --summary: %s" % summary)
    said = ["%s matches %s draws, %s by chance;" % tuple(row) for row in summary[1:]]
    expect(lambda: all(s in status(ticket) for s in said),
           lambda: "the ticket's status says the summary %s: %r" % (said, status(ticket)))
finally:
    program.terminate()
    program.wait(10)

if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("all AT-SPI checks passed")
