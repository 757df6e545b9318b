"""Checks tarvex-cli's chance and check commands against figures worked out here on their own:
exact fractions for the binomial tails and the expected counts, the closed form of the chi-square
tail for odd degrees of freedom. Every card and every period, on the built-in record and on a
record of the test's own (XDG_DATA_HOME in a temporary directory) after an import that changes
draws and adds new ones."""
import math
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

CLI = sys.argv[1]
PERIOD_LENGTHS = {1: 208, 2: 104, 3: 52, 4: 26, 5: 12}
ALL_DRAWS = 6
DECK = 52
failures = []

home = tempfile.TemporaryDirectory(prefix="tarvex-cli-chance-")
os.environ["XDG_DATA_HOME"] = home.name


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    r = subprocess.run([CLI, *args], capture_output=True)
    return r.returncode, r.stdout.decode(), r.stderr.decode()


def table(*args):
    status, out, err = run(*args)
    check(status == 0 and err == "", f"{args}: status {status}, {err!r}")
    lines = out.split("\r\n")
    check(lines[-1] == "", f"{args}: output not ended by CRLF")
    return [split_csv(line) for line in lines[:-1]]


def split_csv(line):
    """Fields of one CSV row; a quoted field holds no quote in these outputs."""
    fields, field, quoted = [], "", False
    for ch in line:
        if ch == '"':
            quoted = not quoted
        elif ch == "," and not quoted:
            fields.append(field)
            field = ""
        else:
            field += ch
    fields.append(field)
    return fields


def record():
    rows = table("record")
    return [[int(x) for x in r[2:7]] for r in rows[1:]]


def period_draws(draws, period):
    return draws if period == ALL_DRAWS else draws[-PERIOD_LENGTHS[period]:]


def rounded(value, decimals):
    """A Fraction to `decimals` decimals, a half upward."""
    scaled = math.floor(value * 10**decimals + Fraction(1, 2))
    whole, part = divmod(scaled, 10**decimals)
    return f"{whole}.{part:0{decimals}d}" if decimals else str(whole)


def near_boundary(value, decimals):
    """True when `value` lies so close to a rounding boundary that binary arithmetic may fall on
    either side of it."""
    scaled = value * 10**decimals
    return abs(scaled - math.floor(scaled) - 0.5) < 1e-7


def agrees(text, exact, decimals):
    if text == rounded(exact, decimals):
        return True
    # Either neighbour is right when the exact value sits on the boundary between them.
    return near_boundary(float(exact), decimals) and abs(float(text) - float(exact)) <= 10**-decimals


_terms = {}


def binomial_p(count, n, q):
    """min(1, 2 min(P(X <= count), P(X >= count))) for X binomial(n, q), exactly."""
    if (n, q) not in _terms:
        _terms[n, q] = [math.comb(n, i) * q**i * (1 - q)**(n - i) for i in range(n + 1)]
    terms = _terms[n, q]
    at_most = sum(terms[:count + 1])
    at_least = sum(terms[count:])
    return min(Fraction(1), 2 * min(at_most, at_least))


def chi_square_upper_odd(x, df):
    """P(X >= x) for X chi-squared with odd df: 2 Q(c) + 2 Z(c) sum_{r=1}^{(df-1)/2} c^(2r-1) /
    (1 3 5 ... (2r-1)), c = sqrt(x), Q the normal upper tail and Z the normal density."""
    c = math.sqrt(x)
    upper = math.erfc(c / math.sqrt(2)) / 2
    density = math.exp(-x / 2) / math.sqrt(2 * math.pi)
    total, term = 0.0, 1.0 / c if c > 0 else 0.0
    for r in range(1, (df - 1) // 2 + 1):
        term *= c * c / (2 * r - 1)  # c^(2r-1) / (1 3 ... (2r-1))
        total += term
    return 2 * upper + 2 * density * total


def holm(ps):
    """Holm's step-down adjustment, each value in the place of its own p."""
    order = sorted(range(len(ps)), key=lambda i: ps[i])
    adjusted, highest = [None] * len(ps), Fraction(0)
    for rank, i in enumerate(order):
        highest = max(highest, min(Fraction(1), (len(ps) - rank) * ps[i]))
        adjusted[i] = highest
    return adjusted


def counts_of(draws):
    counts = [0] * (DECK + 1)
    for d in draws:
        for c in d:
            counts[c] += 1
    return counts


def check_record(draws, what):
    total = len(draws)
    for period in range(1, ALL_DRAWS + 1):
        ds = period_draws(draws, period)
        n = len(ds)
        counts = counts_of(ds)
        rows = table("chance", "--period", str(period))
        check(rows[0] == ["card", "name", "count", "expected", "p", "adjusted"],
              f"{what}: chance header")
        check(len(rows) == DECK + 1, f"{what}: chance --period {period} has {len(rows)} rows")
        adjusted = holm([binomial_p(counts[c], n, Fraction(5, 52)) for c in range(1, DECK + 1)])
        for card, row in enumerate(rows[1:], start=1):
            p = binomial_p(counts[card], n, Fraction(5, 52))
            ok = (row[0] == str(card) and row[2] == str(counts[card])
                  and row[3] == rounded(Fraction(5 * n, 52), 2) and agrees(row[4], p, 4)
                  and agrees(row[5], adjusted[card - 1], 4))
            check(ok, f"{what}: chance --period {period}, card {card}: {row}, want count "
                      f"{counts[card]}, p {float(p):.6f}")

        e = Fraction(5 * n, 52)
        statistic = Fraction(51, 47) * sum((counts[c] - e)**2 / e for c in range(1, DECK + 1))
        p = chi_square_upper_odd(float(statistic), 51)
        rows = table("chance", "--period", str(period), "--whole")
        check(rows[0] == ["draws", "statistic", "df", "p", "p_even"], f"{what}: whole header")
        got = rows[1]
        check(len(rows) == 2 and got[0] == str(n) and agrees(got[1], statistic, 3)
              and got[2] == "51" and abs(float(got[3]) - p) <= 0.00005 + 1e-9
              and abs(float(got[4]) - (1 - p)) <= 0.00005 + 1e-9,
              f"{what}: chance --period {period} --whole: {got}, want {n}, "
              f"{float(statistic):.4f}, {p:.6f}")

        for tested in range(1, DECK + 1):
            holding = [d for d in ds if tested in d]
            m = len(holding)
            together = counts_of(holding)
            rows = table("chance", "--card", str(tested), "--period", str(period))
            check(len(rows) == DECK, f"{what}: chance --card {tested} has {len(rows)} rows")
            others = [c for c in range(1, DECK + 1) if c != tested]
            adjusted = holm([binomial_p(together[c], m, Fraction(4, 51)) for c in others])
            for card, row, adj in zip(others, rows[1:], adjusted):
                p = binomial_p(together[card], m, Fraction(4, 51))
                ok = (row[0] == str(card) and row[2] == str(together[card])
                      and row[3] == rounded(Fraction(4 * m, 51), 2) and agrees(row[4], p, 4)
                      and agrees(row[5], adj, 4))
                check(ok, f"{what}: chance --card {tested} --period {period}, card {card}: "
                          f"{row}, want {together[card]} of {m}, p {float(p):.6f}")

        rng = random.Random(period)
        for _ in range(3):
            ticket = rng.sample(range(1, DECK + 1), 5)
            arg = ",".join(map(str, ticket))
            rows = table("check", arg, "--period", str(period))
            want = [[str(total - n + i), "", str(len(set(ticket) & set(d)))]
                    for i, d in enumerate(ds)]
            check(rows[0] == ["index", "date", "matches"] and len(rows) == n + 1,
                  f"{what}: check {arg} --period {period}: {len(rows)} rows")
            check([[r[0], r[2]] for r in rows[1:]] == [[w[0], w[2]] for w in want],
                  f"{what}: check {arg} --period {period}: matches differ")
            rows = table("check", arg, "--period", str(period), "--summary")
            check(rows[0] == ["matches", "draws", "expected"] and len(rows) == 7,
                  f"{what}: check --summary header")
            for m, row in enumerate(rows[1:]):
                drawn = sum(1 for d in ds if len(set(ticket) & set(d)) == m)
                expected = Fraction(n * math.comb(5, m) * math.comb(47, 5 - m), math.comb(52, 5))
                check(row == [str(m), str(drawn), rounded(expected, 2)],
                      f"{what}: check {arg} --period {period} --summary: {row}, want {drawn}, "
                      f"{float(expected):.4f}")
        # The dates are the record's own.
        dates = {r[0]: r[1] for r in table("record")[1:]}
        rows = table("check", "1,2,3,4,5", "--period", str(period))
        check(all(dates.get(r[0]) == r[1] for r in rows[1:]), f"{what}: check dates")


builtin = record()
check(len(builtin) == 387, f"the built-in record has {len(builtin)} draws")
check_record(builtin, "built-in")

# A record of the test's own: some of the newest draws changed, forty new ones added.
rng = random.Random(19)
dates = {int(r[0]): r[1] for r in table("dates", "0", str(len(builtin) + 40))[1:]}
lines = ["index,date,card1,card2,card3,card4,card5"]
for index in list(range(len(builtin) - 30, len(builtin), 3)) + list(
        range(len(builtin), len(builtin) + 40)):
    cards = rng.sample(range(1, DECK + 1), 5)
    lines.append(f'{index},"{dates[index]}",' + ",".join(map(str, cards)))
with open(os.path.join(home.name, "import.csv"), "w", newline="") as f:
    f.write("".join(line + "\r\n" for line in lines))
status, out, err = run("import", os.path.join(home.name, "import.csv"))
check(status == 0, f"import: {status} {err!r}")
imported = record()
check(len(imported) == len(builtin) + 40 and imported[:len(builtin)] != builtin,
      "the import did not change and add draws")
check_record(imported, "imported")

if failures:
    sys.exit("\n".join(failures[:40]) + f"\n{len(failures)} failures")
print("chance and check agree with exact fractions on the built-in and an imported record")
