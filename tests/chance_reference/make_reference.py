#!/usr/bin/python3
"""Works out the chance figures of the built-in record with SciPy and NumPy, on their own, as a
reference the C++ tests compare tarvex-cli's printed decimals with. Made once and committed:

    build/tarvex-cli record --builtin > /tmp/builtin.csv
    /usr/bin/python3 tests/chance_reference/make_reference.py /tmp/builtin.csv tests/chance_reference

(Debian's python3-scipy and python3-numpy.) Every figure is written with 12 significant digits.
The p of the runs and gaps tests come from shufflings of the draws here too, with NumPy's own
generator, so the tests allow for the error of both simulations."""
import csv
import itertools
import math
import os
import sys
from fractions import Fraction

import numpy as np
from scipy import stats

DECK = 52
FIVE = 5
PERIODS = {1: 208, 2: 104, 3: 52, 4: 26, 5: 12}
SHUFFLES = 4000
GAP_CLASSES = 30
FEWEST_EXPECTED = 5
SUM_CLASSES = 10


def read_record(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    return [[int(x) for x in r[2:7]] for r in rows[1:]]


def period_draws(draws, period):
    return draws if period == 6 else draws[-PERIODS[period]:]


def g(x):
    return f"{x:.12g}"


def counts_of(draws):
    counts = np.zeros(DECK + 1, dtype=np.int64)
    for d in draws:
        for c in d:
            counts[c] += 1
    return counts


def binomial_p(k, n, q):
    return min(1.0, 2 * min(stats.binom.cdf(k, n, q), stats.binom.sf(k - 1, n, q)))


def holm(ps):
    ps = np.asarray(ps, dtype=float)
    order = np.argsort(ps, kind="stable")
    m = len(ps)
    scaled = np.minimum(1, (m - np.arange(m)) * ps[order])
    out = np.empty(m)
    out[order] = np.maximum.accumulate(scaled)
    return out


def whole_statistic(draws):
    n = len(draws)
    e = n * FIVE / DECK
    counts = counts_of(draws)[1:]
    return 51 / 47 * float(((counts - e) ** 2 / e).sum())


def shared_law(copies):
    one = stats.hypergeom.pmf(np.arange(FIVE + 1), DECK, FIVE, FIVE)
    law = np.array([1.0])
    for _ in range(copies):
        law = np.convolve(law, one)
    return law


def two_sided(law, value):
    if value < 0 or value >= len(law):
        return 0.0
    return min(1.0, 2 * min(law[:value + 1].sum(), law[value:].sum()))


def blocks_statistic(draws, blocks):
    n = len(draws)
    counts = np.zeros((blocks, DECK + 1))
    sizes = []
    for b in range(blocks):
        part = draws[b * n // blocks:(b + 1) * n // blocks]
        sizes.append(len(part))
        counts[b] = counts_of(part)
    total = counts.sum(axis=0)
    s = 0.0
    for c in range(1, DECK + 1):
        if total[c] == 0:
            continue
        for b in range(blocks):
            e = total[c] * sizes[b] / n
            s += (counts[b][c] - e) ** 2 / e
    return 51 / 47 * s


GAP_SHARE = np.array([(47 / 52) ** k * 5 / 52 for k in range(GAP_CLASSES)] +
                     [(47 / 52) ** GAP_CLASSES])


def order_statistics(draws):
    """The runs and gaps statistics of the draws in this order."""
    d = np.asarray(draws)
    n = len(d)
    drawn = np.zeros((DECK + 1, n), dtype=bool)
    drawn[d, np.arange(n)[:, None]] = True
    ones = drawn.sum(axis=1).astype(float)
    zeros = n - ones
    mean = 1 + 2 * ones * zeros / n
    var = 2 * ones * zeros * (2 * ones * zeros - n) / (n * n * (n - 1)) if n > 1 else 0 * ones
    r = 1 + (drawn[:, 1:] != drawn[:, :-1]).sum(axis=1)
    used = var > 0
    runs = float(((r[used] - mean[used]) ** 2 / var[used]).sum())
    card, position = np.nonzero(drawn)
    same = card[1:] == card[:-1]
    gaps = np.minimum(position[1:][same] - position[:-1][same] - 1, GAP_CLASSES)
    counts = np.bincount(gaps, minlength=GAP_CLASSES + 1)
    finished = counts.sum()
    if not finished:
        return runs, 0.0
    return runs, float(((counts - finished * GAP_SHARE) ** 2 / (finished * GAP_SHARE)).sum())


def pearson(observed, chance, n):
    classes, o, e = [], 0, 0.0
    for oi, ci in zip(observed, chance):
        o += oi
        e += ci * n
        if e >= FEWEST_EXPECTED:
            classes.append([o, e])
            o, e = 0, 0.0
    if o or e:
        if classes:
            classes[-1][0] += o
            classes[-1][1] += e
        else:
            classes.append([o, e])
    if len(classes) < 2:
        return 0.0, 0, 1.0
    x = sum((o - e) ** 2 / e for o, e in classes)
    df = len(classes) - 1
    return x, df, float(stats.chi2.sf(x, df))


def sum_law():
    sums = np.fromiter((sum(c) for c in itertools.combinations(range(1, DECK + 1), FIVE)),
                       dtype=np.int64)
    counts = np.bincount(sums, minlength=251)[15:251]
    return counts / math.comb(DECK, FIVE)


def suit_pattern(cards):
    k = sorted([sum(1 for c in cards if (c - 1) // 13 == s) for s in range(4)], reverse=True)
    return {(5, 0): 0, (4, 1): 1, (3, 2): 2, (3, 1): 3, (2, 2): 4, (2, 1): 5}[(k[0], k[1])]


def suit_law():
    law = [0.0] * 6
    for k in itertools.product(range(6), repeat=4):
        if sum(k) == FIVE:
            ks = sorted(k, reverse=True)
            pattern = {(5, 0): 0, (4, 1): 1, (3, 2): 2, (3, 1): 3, (2, 2): 4, (2, 1): 5}[
                (ks[0], ks[1])]
            law[pattern] += stats.multivariate_hypergeom.pmf(k, [13] * 4, FIVE)
    return law


def randomness(draws, blocks, rng, sums):
    n = len(draws)
    rows = []
    t = whole_statistic(draws)
    rows.append(("counts uneven", t, 51, stats.chi2.sf(t, 51)))
    rows.append(("counts too even", t, 51, stats.chi2.cdf(t, 51)))
    s = blocks_statistic(draws, blocks)
    if n * 5 >= 52 * blocks:  # a card expects a draw or more a block: the chi-square law
        df = 51 * (blocks - 1)
        rows.append(("blocks uneven", s, df, stats.chi2.sf(s, df)))
        rows.append(("blocks too even", s, df, stats.chi2.cdf(s, df)))
    else:  # the shufflings' law
        above = below = 0
        order = list(draws)
        for _ in range(SHUFFLES):
            rng.shuffle(order)
            shuffled = blocks_statistic(order, blocks)
            above += shuffled >= s - 1e-9 * max(1, s)
            below += shuffled <= s + 1e-9 * max(1, s)
        rows.append(("blocks uneven", s, 0, (1 + above) / (1 + SHUFFLES)))
        rows.append(("blocks too even", s, 0, (1 + below) / (1 + SHUFFLES)))
    for lag in range(1, 5):
        shared = sum(len(set(draws[k]) & set(draws[k + lag])) for k in range(n - lag))
        rows.append((f"overlap lag {lag}", shared, 0,
                     two_sided(shared_law(max(0, n - lag)), shared)))
    runs, gaps = order_statistics(draws)
    runs_far = gaps_far = 0
    order = list(draws)
    for _ in range(SHUFFLES):
        rng.shuffle(order)
        r, gp = order_statistics(order)
        runs_far += r >= runs - 1e-9 * max(1, runs)
        gaps_far += gp >= gaps - 1e-9 * max(1, gaps)
    rows.append(("runs", runs, 0, (1 + runs_far) / (1 + SHUFFLES)))
    rows.append(("gaps", gaps, 0, (1 + gaps_far) / (1 + SHUFFLES)))

    classes = max(1, min(SUM_CLASSES, n // FEWEST_EXPECTED))
    cut, chance, below = [], [], 0.0
    for p in sums:
        if not chance or (below >= len(chance) / classes and len(chance) < classes):
            chance.append(0.0)
        cut.append(len(chance) - 1)
        chance[-1] += p
        below += p
    observed = [0] * len(chance)
    for d in draws:
        observed[cut[sum(d) - 15]] += 1
    rows.append(("sum",) + pearson(observed, chance, n))
    odd_chance = stats.hypergeom.pmf(np.arange(FIVE + 1), DECK, DECK // 2, FIVE)
    odd = [0] * (FIVE + 1)
    for d in draws:
        odd[sum(c % 2 for c in d)] += 1
    rows.append(("odd/even",) + pearson(odd, odd_chance, n))
    suits = [0] * 6
    for d in draws:
        suits[suit_pattern(d)] += 1
    rows.append(("suits",) + pearson(suits, suit_law(), n))
    return rows


def backtest(draws, window):
    """The rules as the program's figures give them, worked out here from their definitions."""
    import bisect
    starts = {208: 1, 104: 105, 52: 157, 26: 183, 12: 197}
    spans = [(1, 104, 104), (105, 156, 52), (157, 182, 26), (183, 196, 13), (197, 208, 6)]
    held_all = {c: [k for k, d in enumerate(draws) if c in d] for c in range(1, DECK + 1)}
    hits = {r: 0 for r in ("hot", "cold", "overdue", "trend", "skipping")}
    cards = list(range(1, DECK + 1))
    for i in range(window, len(draws)):
        before = draws[i - window:i]
        start = starts[window]  # the window row of the oldest of them
        counts = counts_of(before)
        picks = {
            "hot": sorted(cards, key=lambda c: (-counts[c], c))[:5],
            "cold": sorted(cards, key=lambda c: (counts[c], c))[:5],
        }
        rating = {c: Fraction(0) for c in cards}
        for p, (lo, hi, div) in enumerate(spans, start=1):
            rows = [before[k - start] for k in range(lo, hi + 1) if k >= start]
            span = counts_of(rows)
            for c in cards:
                rating[c] -= p * (Fraction(int(span[c]), div) - Fraction(5, 52))
        picks["overdue"] = sorted(cards, key=lambda c: (-rating[c], c))[:5]
        n = window
        trend = {c: 2 * sum(j + 1 for j, d in enumerate(before) if c in d) - (n + 1) * counts[c]
                 for c in cards}
        picks["trend"] = sorted(cards, key=lambda c: (-trend[c], c))[:5]
        chance = {}
        first = i - window
        for c in cards:
            held = held_all[c][:bisect.bisect_left(held_all[c], i)]
            table = [0] * 100
            for k, t in enumerate(held):
                if t < first:
                    continue
                prev = held[k - 1] + 1 if k > 0 else 0
                table[min(t - prev, 99)] += 1
            open_gap = i - 1 - held[-1] if held else i
            cell = min(open_gap, 99)
            reached = sum(table[cell:])
            chance[c] = Fraction(table[cell], reached) if reached else Fraction(0)
        picks["skipping"] = sorted(cards, key=lambda c: (-chance[c], c))[:5]
        for rule, five in picks.items():
            hits[rule] += len(set(five) & set(draws[i]))
    count = len(draws) - window
    law = shared_law(count)
    return [(rule, count, h, count * 25 / 52, two_sided(law, h)) for rule, h in hits.items()], law


def main():
    draws = read_record(sys.argv[1])
    out = sys.argv[2]
    rng = np.random.default_rng(19930102)

    with open(os.path.join(out, "chance.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["period", "tested", "card", "p", "adjusted"])
        for period in range(1, 7):
            ds = period_draws(draws, period)
            n = len(ds)
            counts = counts_of(ds)
            ps = [binomial_p(counts[c], n, 5 / 52) for c in range(1, DECK + 1)]
            for c, (p, a) in enumerate(zip(ps, holm(ps)), start=1):
                w.writerow([period, 0, c, g(p), g(a)])
            for tested in (1, 40):
                holding = [d for d in ds if tested in d]
                together = counts_of(holding)
                others = [c for c in range(1, DECK + 1) if c != tested]
                ps = [binomial_p(together[c], len(holding), 4 / 51) for c in others]
                for c, p, a in zip(others, ps, holm(ps)):
                    w.writerow([period, tested, c, g(p), g(a)])

    with open(os.path.join(out, "whole.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["period", "statistic", "p", "p_even"])
        for period in range(1, 7):
            t = whole_statistic(period_draws(draws, period))
            w.writerow([period, g(t), g(stats.chi2.sf(t, 51)), g(stats.chi2.cdf(t, 51))])

    with open(os.path.join(out, "cards_below.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["level", "draws", "cards"])
        for level in (0.05, 0.01, 0.001):
            for n in (208, 104, 52, 26, 12, len(draws)):
                k = np.arange(n + 1)
                p = np.minimum(1, 2 * np.minimum(stats.binom.cdf(k, n, 5 / 52),
                                                 stats.binom.sf(k - 1, n, 5 / 52)))
                w.writerow([level, n, g(52 * stats.binom.pmf(k, n, 5 / 52)[p < level].sum())])

    sums = sum_law()
    with open(os.path.join(out, "randomness.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["period", "blocks", "test", "statistic", "df", "p", "shuffles"])
        for period, blocks in [(p, 4) for p in range(1, 7)] + [(6, 2), (6, 8), (1, 12), (3, 12)]:
            for test, statistic, df, p in randomness(period_draws(draws, period), blocks, rng,
                                                     sums):
                simulated = test in ("runs", "gaps") or (test.startswith("blocks") and not df)
                w.writerow([period, blocks, test, g(statistic), df or "", g(p),
                            SHUFFLES if simulated else ""])

    with open(os.path.join(out, "backtest.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["window", "rule", "draws", "hits", "expected", "p"])
        laws = {}
        for window in (208, 104, 52, 26, 12):
            rows, laws[window] = backtest(draws, window)
            for rule, count, h, expected, p in rows:
                w.writerow([window, rule, count, h, g(expected), g(p)])
    # The random rule's picks come from the program's own generator: its p is checked against
    # the law of its hits, whatever they are.
    with open(os.path.join(out, "backtest_law.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["window", "hits", "p"])
        for window, law in laws.items():
            mean = (len(draws) - window) * 25 // 52
            for h in range(max(0, mean - 40), mean + 41):
                w.writerow([window, h, g(two_sided(law, h))])

    with open(os.path.join(out, "check_total.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["ticket", "period", "draws", "matches", "expected", "p"])
        for ticket in ("40,4,7,14,29", "1,2,3,4,5", "13,26,39,52,1"):
            cards = {int(c) for c in ticket.split(",")}
            for period in range(1, 7):
                ds = period_draws(draws, period)
                matches = sum(len(cards & set(d)) for d in ds)
                w.writerow([ticket, period, len(ds), matches, g(len(ds) * 25 / 52),
                            g(two_sided(shared_law(len(ds)), matches))])


main()
