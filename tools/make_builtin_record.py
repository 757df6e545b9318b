#!/usr/bin/env python3
"""Writes resources/builtin-record.csv, the 387 draws the program carries.

The record is made, not collected: the analyses show known figures on it (the tests in
tests/core/builtin_record_test.cpp check every one), so it has to reproduce them exactly while still
reading like the draws of a real game. The tool starts from random draws around a few rows fixed in
advance, places the Clubs 2 (card 1) by hand where its regression figures demand, and then repairs
every other figure by a local search over single cards: a card is replaced by another, or two draws
trade a card, and the change is kept when it does not make the figures worse (or, now and then,
when it makes them only a little worse). Every choice comes from one seeded generator, so two runs
write the same file byte for byte. A run takes a second or two.

    make_builtin_record.py                write resources/builtin-record.csv
    make_builtin_record.py --output FILE  write FILE instead
    make_builtin_record.py --check FILE   regenerate in memory; exit 1 unless FILE is identical

Python 3 standard library only.
"""

import argparse
import os
import sys

SEED = 0x7A5F_1993_0226_0387

DRAWS = 387
DECK = 52
WINDOW_FIRST = 179  # DrawIndex of window row 1; row k is DrawIndex 178 + k
SPAN_FIRST_ROW = (1, 105, 157, 183, 197, 209)  # span s covers rows SPAN_FIRST_ROW[s-1] .. [s]-1
SPANS = 5
EARLY_LAST = 51  # the first 52 draws, DrawIndex 0..51

# Rows fixed in advance, in stored order: the first three draws, both ends of the window and the
# draws on either side of the ring's seam.
TELLING = {
    0: (46, 13, 33, 52, 40),
    1: (47, 52, 26, 18, 34),
    2: (47, 4, 2, 1, 14),
    179: (24, 23, 17, 45, 42),
    207: (17, 47, 33, 30, 6),
    208: (21, 17, 52, 35, 5),
    386: (24, 18, 16, 15, 11),
}

# Card codes named by the figures.
CLUBS_2, CLUBS_7, CLUBS_8, CLUBS_A = 1, 6, 7, 13
SPADES_J, SPADES_Q = 23, 24
DIAMONDS_4, DIAMONDS_6, DIAMONDS_8, DIAMONDS_T, DIAMONDS_Q = 29, 31, 33, 35, 37
HEARTS_2, HEARTS_3, HEARTS_7, HEARTS_Q = 40, 41, 45, 50

# Window rows of the Clubs 2, span by span. Its regression figures depend only on how many draws of
# each period hold it and on the sum of their positions, and the figures it has to show leave one
# count and one sum per period: 20 draws with row sum 1957 over rows 1..208, 9 with sum 1386 over 105..208, 4
# with 751 over 157..208, 3 with 590 over 183..208, 2 with 399 over 197..208. Spans 3 and 4 hold
# one draw each (rows 161 and 191); span 5 holds a pair summing to 399; spans 1 and 2 hold 11 and 5
# draws summing to 571 and 635, chosen at random below.
CLUBS_2_SPAN_ROWS = {1: (11, 571), 2: (5, 635)}
CLUBS_2_FIXED_ROWS = (161, 191, 198, 201)

# Span counts (spans 1..5) of the two cards at the ends of the overdue grading. The most overdue
# card rates 55/52; only the Hearts 3, the least drawn card of the newest 104 and 52 draws (4 and 1
# times), can, and only with the counts 16, 3, 1, 0, 0. The hottest rates -259/104, which takes three
# draws among the newest 12 and three among the 14 before them; the Hearts Q gets one such set.
OVERDUE_HIGH_CARD, OVERDUE_HIGH_COUNTS = HEARTS_3, (16, 3, 1, 0, 0)
OVERDUE_LOW_CARD, OVERDUE_LOW_COUNTS = HEARTS_Q, (9, 5, 2, 3, 3)
# The grading in 312ths: R = (450 - W) / 312 with W = 3 c1 + 12 c2 + 36 c3 + 96 c4 + 260 c5.
OVERDUE_WEIGHTS = (3, 12, 36, 96, 260)
OVERDUE_HIGH_W = 120  # R = 55/52
OVERDUE_LOW_W = 1227  # R = -259/104

MASK64 = (1 << 64) - 1


class Random:
    """SplitMix64: small, fast enough and identical on every Python."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        return self.next64() % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]

    def sample(self, population, k):
        pool = list(population)
        for i in range(k):
            j = i + self.below(len(pool) - i)
            pool[i], pool[j] = pool[j], pool[i]
        return pool[:k]


def span_of_row(row):
    for s in range(1, SPANS + 1):
        if row < SPAN_FIRST_ROW[s]:
            return s
    raise ValueError(row)


def clubs_2_rows(rng):
    """The 20 window rows of the Clubs 2."""
    telling_rows = {index - WINDOW_FIRST + 1 for index in TELLING if index >= WINDOW_FIRST}
    rows = list(CLUBS_2_FIXED_ROWS)
    for span, (count, total) in CLUBS_2_SPAN_ROWS.items():
        candidates = [r for r in range(SPAN_FIRST_ROW[span - 1], SPAN_FIRST_ROW[span])
                      if r not in telling_rows]
        while True:
            pick = rng.sample(candidates, count)
            if sum(pick) == total:
                rows.extend(pick)
                break
    return sorted(rows)


class Record:
    """The draws with every count the figures read, kept up to date move by move."""

    def __init__(self, rng):
        self.rng = rng
        self.card1_rows = set(clubs_2_rows(rng))
        self.draws = []
        self.locked = []  # per draw: the cards no move may take out of it
        self.span = [0] * DRAWS  # window span 1..5 of the draw, 0 outside the window
        self.card1_draw = [False] * DRAWS  # a window draw that holds the Clubs 2
        for index in range(DRAWS):
            row = index - WINDOW_FIRST + 1
            if index >= WINDOW_FIRST:
                self.span[index] = span_of_row(row)
            if index in TELLING:
                draw = list(TELLING[index])
                locked = set(draw)
            elif row in self.card1_rows:
                draw = [CLUBS_2] + rng.sample(range(2, DECK + 1), 4)
                locked = {CLUBS_2}
            elif index >= WINDOW_FIRST:
                draw = rng.sample(range(2, DECK + 1), 5)
                locked = set()
            else:
                draw = rng.sample(range(1, DECK + 1), 5)
                locked = set()
            self.draws.append(draw)
            self.locked.append(locked)
            self.card1_draw[index] = index >= WINDOW_FIRST and CLUBS_2 in draw
        self.movable = [i for i in range(DRAWS) if i not in TELLING]

        # counts[c]: per span 1..5 (index 1..5), companions of the Clubs 2 per span (6..10),
        # the whole archive (11) and the first 52 draws (12).
        self.counts = [[0] * 13 for _ in range(DECK + 1)]
        for index, draw in enumerate(self.draws):
            for c in draw:
                self.add(index, c, 1)
        self.cost = [self.card_cost(c) for c in range(DECK + 1)]
        self.zeros4 = sum(1 for c in range(1, DECK + 1) if self.period(c, 4) == 0)
        self.zeros5 = sum(1 for c in range(1, DECK + 1) if self.period(c, 5) == 0)
        self.threes5 = sum(1 for c in range(1, DECK + 1) if self.period(c, 5) == 3)
        self.total = sum(self.cost) + self.shared_cost()

    def add(self, index, c, d):
        row = self.counts[c]
        s = self.span[index]
        if s:
            row[s] += d
            if self.card1_draw[index] and c != CLUBS_2:
                row[5 + s] += d
        row[11] += d
        if index <= EARLY_LAST:
            row[12] += d

    def period(self, c, p):
        row = self.counts[c]
        return sum(row[p:6])

    def card_cost(self, c):
        """How far card c's own counts are from every figure that names or bounds it."""
        if c == 0:
            return 0
        row = self.counts[c]
        s1, s2, s3, s4, s5 = row[1:6]
        p5 = s5
        p4 = s4 + p5
        p3 = s3 + p4
        p2 = s2 + p3
        p1 = s1 + p2
        cost = 0
        # Frequencies of the five periods: the named highest and lowest cards, everyone else
        # strictly between.
        cost += abs(p1 - 27) if c == HEARTS_2 else max(0, p1 - 26)
        cost += abs(p1 - 10) if c == DIAMONDS_6 else max(0, 11 - p1)
        cost += abs(p2 - 16) if c == CLUBS_8 else max(0, p2 - 15)
        cost += abs(p2 - 4) if c == HEARTS_3 else max(0, 5 - p2)
        cost += abs(p3 - 9) if c == SPADES_Q else max(0, p3 - 8)
        cost += abs(p3 - 1) if c == HEARTS_3 else max(0, 2 - p3)
        cost += abs(p4 - 7) if c == CLUBS_8 else max(0, p4 - 6)
        if c == HEARTS_7:
            cost += p4  # not drawn in the last 26 draws
        cost += max(0, p5 - 3)
        # The overdue grading.
        if c == OVERDUE_HIGH_CARD:
            cost += sum(abs(a - b) for a, b in zip((s1, s2, s3, s4, s5), OVERDUE_HIGH_COUNTS))
        elif c == OVERDUE_LOW_CARD:
            cost += sum(abs(a - b) for a, b in zip((s1, s2, s3, s4, s5), OVERDUE_LOW_COUNTS))
        else:
            w = sum(k * n for k, n in zip(OVERDUE_WEIGHTS, (s1, s2, s3, s4, s5)))
            cost += (max(0, OVERDUE_HIGH_W + 1 - w) + 11) // 12
            cost += (max(0, w - (OVERDUE_LOW_W - 1)) + 11) // 12
        # The whole archive and its first 52 draws.
        t, e = row[11], row[12]
        if c in (CLUBS_7, DIAMONDS_4):
            cost += abs(t - 47)
        elif c == DIAMONDS_6:
            cost += abs(t - 25)
        else:
            cost += max(0, t - 46) + max(0, 26 - t)
        cost += abs(e - 10) if c == CLUBS_A else max(0, e - 9)
        cost += abs(e - 1) if c == DIAMONDS_T else max(0, 2 - e)
        # Companions of the Clubs 2.
        if c != CLUBS_2:
            g5 = row[10]
            g4 = row[9] + g5
            g3 = row[8] + g4
            g2 = row[7] + g3
            g1 = row[6] + g2
            cost += abs(g1 - 6) if c in (DIAMONDS_8, DIAMONDS_Q) else max(0, g1 - 5)
            cost += abs(g2 - 4) if c == DIAMONDS_Q else max(0, g2 - 3)
            cost += abs(g3 - 2) if c in (SPADES_J, DIAMONDS_Q) else max(0, g3 - 1)
            cost += abs(g4 - 2) if c in (SPADES_J, DIAMONDS_Q) else max(0, g4 - 1)
            cost += abs(g5 - 2) if c == DIAMONDS_Q else max(0, g5 - 1)
        return cost

    def shared_cost(self):
        """Figures about how many cards share a count: six cards undrawn in the last 26 draws,
        thirteen undrawn and three drawn three times in the last 12."""
        return 3 * (abs(self.zeros4 - 6) + abs(self.zeros5 - 13) + abs(self.threes5 - 3))

    def tally(self, c, d):
        """Adds d times card c's part in the shared counts."""
        p5 = self.counts[c][5]
        p4 = p5 + self.counts[c][4]
        self.zeros4 += d * (p4 == 0)
        self.zeros5 += d * (p5 == 0)
        self.threes5 += d * (p5 == 3)

    def change(self, moves):
        """Applies (draw, slot, card) replacements and returns the change of the total cost."""
        touched = set()
        for index, slot, new in moves:
            touched.add(self.draws[index][slot])
            touched.add(new)
        before = self.shared_cost()
        for c in touched:
            self.tally(c, -1)
        for index, slot, new in moves:
            old = self.draws[index][slot]
            self.add(index, old, -1)
            self.add(index, new, 1)
            self.draws[index][slot] = new
        delta = -before
        for c in touched:
            self.tally(c, 1)
        delta += self.shared_cost()
        for c in touched:
            new_cost = self.card_cost(c)
            delta += new_cost - self.cost[c]
            self.cost[c] = new_cost
        self.total += delta
        return delta

    def random_move(self):
        """A replacement of one card, or two draws trading one card each."""
        rng = self.rng
        i = self.movable[rng.below(len(self.movable))]
        slot = rng.below(5)
        old = self.draws[i][slot]
        if old in self.locked[i]:
            return None
        if rng.below(2) == 0:
            new = 1 + rng.below(DECK)
            if new in self.draws[i] or (new == CLUBS_2 and self.span[i]):
                return None
            return [(i, slot, new)]
        j = self.movable[rng.below(len(self.movable))]
        other = rng.below(5)
        new = self.draws[j][other]
        if new in self.locked[j] or new in self.draws[i] or old in self.draws[j]:
            return None
        if CLUBS_2 in (old, new) and (self.span[i] or self.span[j]):
            return None
        return [(i, slot, new), (j, other, old)]

    def undo_of(self, moves):
        return [(index, slot, self.draws[index][slot]) for index, slot, _ in reversed(moves)]

    def search(self, limit):
        """Local search until every figure holds; returns the number of moves tried."""
        rng = self.rng
        tried = 0
        while self.total > 0:
            if tried >= limit:
                raise RuntimeError(f"no record found within {limit} moves; cost {self.total}")
            move = self.random_move()
            if move is None:
                continue
            tried += 1
            undo = self.undo_of(move)
            delta = self.change(move)
            # Worse by d: kept with chance 1/16 per unit, which lets the search leave a corner.
            if delta > 0 and (delta > 3 or rng.below(1 << (4 * delta)) != 0):
                self.change(undo)
        return tried


def write_text(draws):
    lines = ["index,card1,card2,card3,card4,card5"]
    for index, draw in enumerate(draws):
        lines.append(",".join(str(v) for v in [index] + list(draw)))
    return "\n".join(lines) + "\n"


def make_record():
    rng = Random(SEED)
    record = Record(rng)
    record.search(5_000_000)
    draws = record.draws
    # Stored order is the order in which the cards came out: shuffle every generated draw, and
    # again when it comes out sorted, which a reader would take for a typing aid.
    for index in range(DRAWS):
        if index not in TELLING:
            draw = draws[index]
            rng.shuffle(draw)
            while draw == sorted(draw) or draw == sorted(draw, reverse=True):
                rng.shuffle(draw)
    seen = set()
    for draw in draws:
        key = tuple(sorted(draw))
        if len(key) != 5 or len(set(key)) != 5 or key in seen:
            raise RuntimeError(f"draw {draw} repeated or malformed")
        seen.add(key)
    return write_text(draws)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, os.pardir, "resources", "builtin-record.csv")
    parser.add_argument("--output", default=default, help="file to write")
    parser.add_argument("--check", metavar="FILE", help="compare with FILE instead of writing")
    args = parser.parse_args()
    text = make_record().encode("ascii")
    if args.check:
        with open(args.check, "rb") as f:
            stored = f.read()
        if stored != text:
            ours, theirs = text.splitlines(), stored.splitlines()
            for n, (a, b) in enumerate(zip(ours, theirs)):
                if a != b:
                    print(f"{args.check}: line {n + 1} is {b!r}, the generator writes {a!r}",
                          file=sys.stderr)
                    break
            else:
                print(f"{args.check}: {len(theirs)} lines, the generator writes {len(ours)}",
                      file=sys.stderr)
            return 1
        return 0
    with open(args.output, "wb") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
