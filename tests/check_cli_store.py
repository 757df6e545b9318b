"""Runs the built tarvex-cli as a whole process on a record of its own (XDG_DATA_HOME in a
temporary directory): reading without making anything, export, import all or nothing, history,
undo, a write refused while another process holds the writer lock, and a damaged store named
and left byte for byte as it was."""
import fcntl
import os
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
HEADER = "index,date,card1,card2,card3,card4,card5"
BUILTIN_DRAWS = 387
failures = []

home = tempfile.TemporaryDirectory(prefix="tarvex-cli-store-")
work = tempfile.TemporaryDirectory(prefix="tarvex-cli-files-")
os.environ["XDG_DATA_HOME"] = home.name
STORE_DIR = os.path.join(home.name, "tarvex")
STORE = os.path.join(STORE_DIR, "record.sqlite")
LOCK = os.path.join(STORE_DIR, "record.lock")


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    r = subprocess.run([CLI, *args], capture_output=True)
    return r.returncode, r.stdout.decode(), r.stderr.decode()


def path(name):
    return os.path.join(work.name, name)


def write(name, lines):
    with open(path(name), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
    return path(name)


def store_bytes():
    """The store and whatever SQLite keeps beside it."""
    found = {}
    for suffix in ("", "-wal", "-shm", "-journal"):
        if os.path.exists(STORE + suffix):
            with open(STORE + suffix, "rb") as f:
                found[suffix] = f.read()
    return found


def rows(csv):
    return csv.split("\r\n")[:-1]


# The dates of the draws after the built-in record, as tarvex-cli itself writes them.
_, dates, _ = run("dates", str(BUILTIN_DRAWS - 1), str(BUILTIN_DRAWS + 1))
DATE = {int(r.split(",", 1)[0]): r.split(",", 1)[1] for r in rows(dates)[1:]}

# No store yet: the built-in record, and nothing made.
status, builtin, err = run("record")
check(status == 0 and err == "" and len(rows(builtin)) == BUILTIN_DRAWS + 1,
      f"record without a store: {status} {err!r} {len(rows(builtin))} rows")
check(rows(builtin)[0] == HEADER, f"record header {rows(builtin)[0]!r}")
check(run("record", "--builtin")[1] == builtin, "record --builtin differs from the built-in record")
status, out, err = run("history")
check(status == 0 and rows(out)[:1] and len(rows(out)) == 1, f"history without a store: {out!r}")
status, out, err = run("export", path("none.csv"))
check(status == 0 and open(path("none.csv"), newline="").read() == builtin,
      f"export without a store: {status} {err!r}")
status, out, err = run("undo")
check(status == 1 and "no change to undo" in err, f"undo without a store: {status} {err!r}")
check(not os.path.exists(STORE_DIR), "a read or a refused undo made the data directory")

# Import: a correction and an addition, one change.
new = "1,2,3,4,5"
fix = "6,7,8,9,10"
good = write("good.csv", [HEADER, f"{BUILTIN_DRAWS - 1},{DATE[BUILTIN_DRAWS - 1]},{fix}",
                          f"{BUILTIN_DRAWS},{DATE[BUILTIN_DRAWS]},{new}"])
status, out, err = run("import", good)
check(status == 0 and err == "" and out == "added,changed,unchanged,change\r\n1,1,0,1\r\n",
      f"import: {status} {out!r} {err!r}")
status, record, err = run("record")
check(status == 0 and len(rows(record)) == BUILTIN_DRAWS + 2, f"record after import: {status}")
check(rows(record)[-1] == f"{BUILTIN_DRAWS},{DATE[BUILTIN_DRAWS]},{new}", rows(record)[-1])
check(rows(record)[-2] == f"{BUILTIN_DRAWS - 1},{DATE[BUILTIN_DRAWS - 1]},{fix}", rows(record)[-2])
status, out, err = run("history")
log = rows(out)
check(status == 0 and len(log) == 3 and all(r.startswith("1,import,,") for r in log[1:]),
      f"history after import: {log}")

# Export: the record as it stands, the file replaced whole.
with open(path("backup.csv"), "w") as f:
    f.write("an older backup, longer than nothing\n" * 1000)
status, out, err = run("export", path("backup.csv"))
check(status == 0 and out == "" and err == "", f"export: {status} {err!r}")
check(open(path("backup.csv"), newline="").read() == record, "the export is not the record")
status, out, err = run("export", path("no/such/folder/backup.csv"))
check(status == 1 and err.startswith("tarvex-cli: ") and err.count("\n") == 1,
      f"export into a missing folder: {status} {err!r}")
check(sorted(os.listdir(work.name)) == ["backup.csv", "good.csv", "none.csv"],
      f"export left files behind: {os.listdir(work.name)}")

# An import with bad rows changes nothing and names each bad line.
before = store_bytes()
bad = write("bad.csv", [HEADER, f"{BUILTIN_DRAWS - 2},{DATE[BUILTIN_DRAWS - 1]},{fix}",
                        f"{BUILTIN_DRAWS - 1},{DATE[BUILTIN_DRAWS - 1]},1,2,3,4,5",
                        f"{BUILTIN_DRAWS + 1},{DATE[BUILTIN_DRAWS + 1]},1,2,3,4,4"])
status, out, err = run("import", bad)
lines = err.splitlines()
check(status == 1 and out == "", f"bad import: {status} {out!r}")
check(any(l.startswith("tarvex-cli: line 2: ") for l in lines)
      and any(l.startswith("tarvex-cli: line 4: ") for l in lines)
      and not any("line 3" in l for l in lines) and "nothing was imported" in err,
      f"bad import names the wrong lines: {lines}")
check(store_bytes() == before, "a refused import changed the store")
check(run("record")[1] == record, "a refused import changed the record")

# Many bad lines: the first hundred named, each short, the rest counted.
many = write("many.csv", [HEADER] + ["x" * 900 + f",{i}" for i in range(250)])
status, out, err = run("import", many)
lines = err.splitlines()
check(status == 1 and out == "" and len(lines) == 101, f"many bad lines: {status} {len(lines)}")
check(all(len(l) < 200 for l in lines), "a problem repeats a whole field")
check(lines[-1].endswith("250 lines have problems (the first 100 named above)"), lines[-1:])
check(store_bytes() == before, "a refused import changed the store")
status, out, err = run("import", work.name)
check(status == 1 and err == f"tarvex-cli: {work.name}: is a directory, not a CSV file\n",
      f"import of a folder: {status} {err!r}")

# Export never goes onto the store's own files.
for target in (STORE, STORE + "-wal", LOCK):
    status, out, err = run("export", target)
    check(status == 1 and "a file of the record itself" in err, f"export {target}: {status} {err!r}")
check(store_bytes() == before and not os.path.exists(STORE + "-wal"),
      "an export onto the store changed it")

# Undo: the import goes, whole; then there is nothing left to undo.
status, out, err = run("undo")
check(status == 0 and out == "undone,change\r\n1,2\r\n", f"undo: {status} {out!r} {err!r}")
check(run("record")[1] == builtin, "undo did not bring back the built-in record")
status, out, err = run("undo")
check(status == 1 and "no change to undo" in err, f"second undo: {status} {err!r}")
check(len(rows(run("history")[1])) == 5, "the undo is not in the history")

# Another process holds the writer lock: writes refused, reads go on.
holder = subprocess.Popen(
    [sys.executable, "-c",
     "import fcntl, sys; f = open(sys.argv[1], 'a'); fcntl.flock(f, fcntl.LOCK_EX); "
     "print('held', flush=True); sys.stdin.read()", LOCK],
    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
check(holder.stdout.readline().strip() == "held", "the lock holder did not start")
before = store_bytes()
for args in (["import", good], ["undo"]):
    status, out, err = run(*args)
    check(status == 1 and out == "" and "in use" in err and "nothing was changed" in err,
          f"{args[0]} while the lock is held: {status} {out!r} {err!r}")
check(store_bytes() == before, "a write went through while the lock was held")
check(run("record")[1] == builtin, "record while the lock is held")
check(run("export", path("while-held.csv"))[0] == 0, "export while the lock is held")
holder.stdin.close()
holder.wait()
check(run("import", good)[0] == 0, "import after the lock was let go")

# A damaged store: every command names it and leaves it as it is.
for suffix in ("-wal", "-shm"):
    if os.path.exists(STORE + suffix):
        os.remove(STORE + suffix)
with open(STORE, "wb") as f:
    f.write(b"index,date\n0,1\n")
damaged = store_bytes()
for args in (["record"], ["history"], ["export", path("damaged.csv")], ["import", good],
             ["undo"]):
    status, out, err = run(*args)
    check(status == 1 and out == "" and STORE in err and "not an SQLite database" in err,
          f"{args[0]} on a damaged store: {status} {out!r} {err!r}")
check(store_bytes() == damaged, "a command changed the damaged store")
check(not os.path.exists(path("damaged.csv")), "export wrote a file from a damaged store")
check(run("record", "--builtin")[1] == builtin, "record --builtin with a damaged store")

if failures:
    sys.exit("\n".join(failures))
print("tarvex-cli on its own record: reads, export, import, history, undo, lock and damage right")
