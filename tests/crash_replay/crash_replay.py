#!/usr/bin/env python3
"""Every state a crash or a power loss can leave the user's record and an export in, checked.

Each operation (an import of 1 draw, of 500 draws, an undo, an export over an older export, the
first creation of the store) runs once under the preloaded fs_log library, which logs every
change it makes to the files: writes with their offsets and bytes, truncations, fsync and
fdatasync, creations, renames, unlinks, mkdirs. The files are then rebuilt from the log as a crash
at each point could have left them, under these models (a fixed seed picks the random ones):

  process  every change made so far reached the disk (a killed process; every prefix of the log)
  prefix   what the last sync made durable, and the changes after it in order up to the crash
  strict   only what an fsync made durable: a file's data by an fsync or fdatasync of that file,
           a creation, rename or unlink by an fsync of its folder
  subset   what the strict model keeps, an ordered part of the folder changes since, and a random
           subset of the writes since
  torn     the same with one write torn: some of its 512-byte sectors or 4 KiB pages written,
           the rest not

Every distinct state is checked with tarvex-cli and SQLite: `record` and `history` print the
record and the change log either as before or as after the operation, never anything between,
and never refuse a file that SQLite reads whole; SQLite's integrity check says ok; an `import` of
nothing new goes through and leaves the record as it read; an export target is the old file or the
new one, whole. States past the operation's last sync must hold its change: the command returned.

A negative control replays the same logs as if some fsyncs had never happened (those of the
write-ahead log; every one; that of the export's new file): the checks must find damaged, mixed
or lost states there, or they could not find them anywhere. The test fails when they do not.

  crash_replay.py --cli TARVEX_CLI --shim LIBFS_LOG [--seed N] [--jobs N] [--keep DIR]
                  [--known-faults] [--dump NAME]

--keep copies every state with a fault into DIR; --dump prints the log of one operation.
"""
import argparse
import collections
import concurrent.futures
import hashlib
import multiprocessing
import os
import random
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

RECORD = struct.Struct("=IIQQQII")
OPEN, WRITE, TRUNCATE, FSYNC, FDATASYNC, RENAME, UNLINK, MKDIR, RMDIR = range(1, 10)
CREATED, DIRECTORY = 1, 2
SECTOR, PAGE = 512, 4096
BUILTIN_DRAWS = 387
STORE = "data/tarvex/record.sqlite"
EXPORT = "out/backup.csv"
NEVER = 1 << 62

# The operations replayed, each on the state the ones before it left:
#   name, base state, command (inputs named by their file), what the state after is called, the
#   draws before and after
SCENARIOS = [
    ("first creation", "empty folder", ["import", "one.csv"], None, 387, 388),
    ("first creation of the folder", "no folder", ["import", "one.csv"], None, 387, 388),
    ("import of 1 draw", "store", ["import", "one.csv"], "one draw", 387, 388),
    ("import of 500 draws", "one draw", ["import", "five-hundred.csv"], "500 draws", 388, 888),
    ("undo", "500 draws", ["undo"], None, 888, 388),
    ("export over an older export", "500 draws", ["export", EXPORT], None, 888, 888),
]
# Replayed only with --known-faults: none is known now. The first creation where the store's
# folder itself is new once lost its draw in the strict model (the new folder's parent was never
# synced); it runs with the rest since the store syncs each folder it makes in its parent.
KNOWN_FAULTS = []


# ---------------------------------------------------------------------------------------------
# The log and the operations it replays to


class Op:
    """One change, in the order the process made it. kind: create, write, truncate, sync,
    rename, unlink, mkdir, rmdir."""

    __slots__ = ("kind", "path", "to", "fid", "offset", "data", "size", "folder", "call")

    def __init__(self, kind, **fields):
        self.kind = kind
        self.path = self.to = self.fid = self.data = self.folder = self.call = None
        self.offset = self.size = 0
        for name, value in fields.items():
            setattr(self, name, value)

    def changes_data(self):
        return self.kind in ("write", "truncate")

    def changes_folder(self):
        return self.kind in ("create", "rename", "unlink", "mkdir", "rmdir")

    def folders(self):
        """The folders whose sync makes this change durable."""
        if self.kind == "rename":
            return sorted({os.path.dirname(self.path), os.path.dirname(self.to)})
        return [os.path.dirname(self.path)]

    def __str__(self):
        if self.kind == "write":
            return f"write {self.fid} @{self.offset} +{len(self.data)}"
        if self.kind == "truncate":
            return f"truncate {self.fid} to {self.size}"
        if self.kind == "sync":
            return f"{self.call} {self.folder + '/' if self.folder is not None else self.fid}"
        if self.kind == "rename":
            return f"rename {self.path} -> {self.to}"
        return f"{self.kind} {self.path}" + (f" ({self.fid})" if self.fid else "")


def read_log(log, root, initial_names):
    """The log's records as Ops on relative paths, each file named by an id (its first path) that
    stays with it through renames. Changes to SQLite's shared-memory index (-shm) are left out:
    SQLite builds it anew when the first connection opens the file, so its bytes after a crash
    are of no account, and it is written through a memory map the log cannot see."""
    names = dict(initial_names)  # path -> file id, as the process sees them
    by_inode = {}
    fids = set(names.values())
    ops = []
    with open(log, "rb") as f:
        raw = f.read()
    at = 0

    def relative(path):
        path = path.decode()
        if path == root:
            return ""
        assert path.startswith(root + "/"), path
        return path[len(root) + 1:]

    def new_fid(path):
        fid, n = path, 1
        while fid in fids:
            n += 1
            fid = f"{path}#{n}"
        fids.add(fid)
        return fid

    while at < len(raw):
        kind, flags, ino, offset, size, path_len, data_len = RECORD.unpack_from(raw, at)
        at += RECORD.size
        path = raw[at:at + path_len]
        at += path_len
        data = raw[at:at + data_len]
        at += data_len
        if kind == OPEN:
            rel = relative(path)
            if flags & DIRECTORY:
                by_inode[ino] = None
            elif rel.endswith("-shm"):
                by_inode[ino] = "-shm"
            elif flags & CREATED:
                fid = new_fid(rel)
                names[rel] = fid
                by_inode[ino] = fid
                ops.append(Op("create", path=rel, fid=fid))
            else:
                assert rel in names, f"{rel} opened, but the replay has no such file"
                by_inode[ino] = names[rel]
        elif kind in (WRITE, TRUNCATE):
            fid = by_inode[ino]
            assert fid is not None, "a write to a folder"
            if fid == "-shm":
                continue
            if kind == WRITE:
                ops.append(Op("write", fid=fid, offset=offset, data=bytes(data)))
            else:
                ops.append(Op("truncate", fid=fid, size=size))
        elif kind in (FSYNC, FDATASYNC):
            call = "fsync" if kind == FSYNC else "fdatasync"
            if flags & DIRECTORY:
                ops.append(Op("sync", folder=relative(path), call=call))
            elif by_inode[ino] != "-shm":
                ops.append(Op("sync", fid=by_inode[ino], call=call))
        elif kind == RENAME:
            a, b = (relative(p) for p in path.split(b"\0"))
            if a.endswith("-shm"):
                continue
            names[b] = names.pop(a)
            ops.append(Op("rename", path=a, to=b))
        elif kind == UNLINK:
            rel = relative(path)
            if rel.endswith("-shm"):
                continue
            names.pop(rel, None)
            ops.append(Op("unlink", path=rel))
        elif kind in (MKDIR, RMDIR):
            ops.append(Op("mkdir" if kind == MKDIR else "rmdir", path=relative(path)))
        else:
            raise ValueError(f"unknown record {kind} in {log}")
    return ops


def coverage(ops):
    """For each op, the index of the sync that makes it durable (NEVER when none does)."""
    cover = [NEVER] * len(ops)
    data = collections.defaultdict(list)
    folders = collections.defaultdict(list)
    parts = {}
    for i, op in enumerate(ops):
        if op.kind == "sync":
            if op.folder is not None:
                for j in folders.pop(op.folder, []):
                    parts[j] -= 1
                    if parts[j] == 0:
                        cover[j] = i
            else:
                for j in data.pop(op.fid, []):
                    cover[j] = i
        elif op.changes_data():
            data[op.fid].append(i)
        elif op.changes_folder():
            parts[i] = len(op.folders())
            for folder in op.folders():
                folders[folder].append(i)
    return cover


# ---------------------------------------------------------------------------------------------
# States


class Tree:
    """Files and folders as a crash leaves them: `names` path -> file id, `content` file id ->
    bytes (copied on the first change), `folders` the folders (the root is always there)."""

    def __init__(self, initial):
        self.names = dict(initial.names)
        self.content = dict(initial.content)
        self.folders = set(initial.folders)
        self.copied = set()

    def buffer(self, fid):
        if fid not in self.copied:
            self.content[fid] = bytearray(self.content.get(fid, b""))
            self.copied.add(fid)
        return self.content[fid]

    def write(self, fid, offset, data):
        buf = self.buffer(fid)
        if len(buf) < offset:
            buf.extend(bytes(offset - len(buf)))
        buf[offset:offset + len(data)] = data

    def apply(self, op, pieces=None, unit=SECTOR):
        if op.kind == "write":
            if pieces is None:
                self.write(op.fid, op.offset, op.data)
                return
            spans = split(op.offset, len(op.data), unit)
            for i in pieces:
                start, end = spans[i]
                self.write(op.fid, start, op.data[start - op.offset:end - op.offset])
        elif op.kind == "truncate":
            buf = self.buffer(op.fid)
            if op.size < len(buf):
                del buf[op.size:]
            else:
                buf.extend(bytes(op.size - len(buf)))
        elif op.kind == "create":
            self.names[op.path] = op.fid
            self.content.setdefault(op.fid, b"")
        elif op.kind == "rename":
            if op.path in self.names:
                self.names[op.to] = self.names.pop(op.path)
        elif op.kind == "unlink":
            self.names.pop(op.path, None)
        elif op.kind == "mkdir":
            self.folders.add(op.path)
        elif op.kind == "rmdir":
            self.folders.discard(op.path)

    def reachable(self, path):
        folder = os.path.dirname(path)
        while folder:
            if folder not in self.folders:
                return False
            folder = os.path.dirname(folder)
        return True

    def materialized(self):
        """(folders, {path: bytes}) of what can be reached from the root."""
        folders = sorted(f for f in self.folders if self.reachable(f + "/x"))
        files = {p: bytes(self.content[fid]) for p, fid in self.names.items() if self.reachable(p)}
        return folders, files


def split(offset, length, unit):
    """The spans [start, end) of a write cut at every multiple of `unit` on the disk."""
    spans, start, end = [], offset, offset + length
    while start < end:
        stop = min(end, (start // unit + 1) * unit)
        spans.append((start, stop))
        start = stop
    return spans


class Initial:
    def __init__(self, root):
        self.names, self.content, self.folders = {}, {}, set()
        for here, dirs, files in os.walk(root):
            rel = os.path.relpath(here, root)
            rel = "" if rel == "." else rel
            for d in dirs:
                self.folders.add(os.path.join(rel, d))
            for name in files:
                path = os.path.join(rel, name)
                if path.endswith("-shm"):
                    continue
                self.names[path] = path
                with open(os.path.join(root, path), "rb") as f:
                    self.content[path] = f.read()


def build(initial, ops, applied, torn=None):
    """The tree after the ops whose indices are in `applied`, in their order; `torn`: (index,
    pieces kept, unit) of one write that reached the disk only in part."""
    tree = Tree(initial)
    for i in applied:
        if torn is not None and torn[0] == i:
            tree.apply(ops[i], pieces=torn[1], unit=torn[2])
        else:
            tree.apply(ops[i])
    return tree


def crash_states(initial, ops, rng):
    """(description, crash point, tree) for every crash point and model. A short log gets more
    random states at each point, so that every operation is tried in many ways."""
    subsets = tears = max(5, 240 // (len(ops) + 1))
    cover = coverage(ops)
    changing = [i for i, op in enumerate(ops) if op.kind != "sync"]
    syncs = [i for i, op in enumerate(ops) if op.kind == "sync"]
    for k in range(len(ops) + 1):
        before = [i for i in changing if i < k]
        durable = [i for i in before if cover[i] < k]
        loose = [i for i in before if cover[i] >= k]
        yield f"strict at {k}", k, build(initial, ops, durable)
        yield f"process at {k}", k, build(initial, ops, before)
        # What the last sync made durable and the changes since, in order, up to the crash.
        last = max([i for i in syncs if i < k], default=-1)
        yield f"prefix at {k}", k, build(initial, ops, sorted(set(durable) | {
            i for i in before if i > last}))
        loose_folders = [i for i in loose if ops[i].changes_folder()]
        loose_data = [i for i in loose if ops[i].changes_data()]
        if not loose_data and not loose_folders:
            continue
        for _ in range(subsets):
            # The file system keeps its folder changes in order; the data goes in any order.
            kept_folders = loose_folders[:rng.randint(0, len(loose_folders))]
            kept_data = [i for i in loose_data if rng.random() < 0.5]
            kept = sorted(durable + kept_folders + kept_data)
            yield (f"subset at {k}: +{len(kept_folders)} folder changes, +{len(kept_data)} of "
                   f"{len(loose_data)} writes", k, build(initial, ops, kept))
        writes = [i for i in loose_data if ops[i].kind == "write" and len(ops[i].data) > SECTOR]
        for _ in range(tears if writes else 0):
            w = rng.choice(writes)
            op = ops[w]
            units = [u for u in (SECTOR, PAGE) if len(split(op.offset, len(op.data), u)) > 1]
            unit = rng.choice(units)
            spans = len(split(op.offset, len(op.data), unit))
            pieces = sorted(rng.sample(range(spans), rng.randint(1, spans - 1)))
            # Everything before the torn write, or a random subset of the other writes.
            if rng.random() < 0.5:
                kept = [i for i in before if cover[i] < k or i <= w]
            else:
                kept = sorted(set(durable + loose_folders + [w] +
                                  [i for i in loose_data if rng.random() < 0.5]))
            yield (f"torn at {k}: write {w} ({ops[w].fid} @{op.offset}) {len(pieces)} of {spans} "
                   f"{unit}-byte pieces", k, build(initial, ops, kept, (w, pieces, unit)))


# ---------------------------------------------------------------------------------------------
# Running tarvex-cli


def cards(i):
    return [(i * 7 + 11 * j) % 52 + 1 for j in range(5)]


def transfer_csv(cli, first, count):
    dates = subprocess.run([cli, "dates", str(first), str(first + count - 1)], check=True,
                           capture_output=True).stdout.decode().split("\r\n")[1:-1]
    lines = ["index,date,card1,card2,card3,card4,card5"]
    for i, line in zip(range(first, first + count), dates):
        assert line.startswith(f"{i},"), line
        lines.append(line + "," + ",".join(map(str, cards(i))))
    return ("\r\n".join(lines) + "\r\n").encode()


def environment(home, runtime):
    env = dict(os.environ)
    env.pop("LD_PRELOAD", None)
    env["XDG_DATA_HOME"] = os.path.join(home, "data")
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def run(cli, args, home, runtime, extra=None):
    env = environment(home, runtime)
    env.update(extra or {})
    return subprocess.run([cli] + args, cwd=home, env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120)


def setup_run(cli, args, home, runtime):
    done = run(cli, args, home, runtime)
    if done.returncode != 0:
        sys.exit(f"tarvex-cli {' '.join(args)} failed: {done.stderr.decode()}")


def outputs(cli, home, runtime):
    """record, history and the export target as the programs read them, on a copy of `home`."""
    copy = home + ".reading"
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(home, copy)
    try:
        record = run(cli, ["record"], copy, runtime)
        history = run(cli, ["history"], copy, runtime)
        assert record.returncode == 0 and history.returncode == 0, record.stderr + history.stderr
        target = os.path.join(copy, EXPORT)
        exported = open(target, "rb").read() if os.path.exists(target) else None
        return record.stdout, history.stdout, exported
    finally:
        shutil.rmtree(copy, ignore_errors=True)


class Scenario:
    def __init__(self, name, root, ops, initial, before, after, like=None):
        self.name, self.root, self.ops, self.initial = name, root, ops, initial
        self.before, self.after = before, after  # (record, history, export) as read
        if like is None:
            # A crash point past the last sync: the command could have returned.
            syncs = [i for i, op in enumerate(ops) if op.kind == "sync"]
            self.returned_from = syncs[-1] + 1 if syncs else len(ops)
        else:
            # The point of `like`, a scenario these ops are taken from (the syncs left out).
            after_sync = like.ops[like.returned_from:like.returned_from + 1]
            self.returned_from = next((i for i, op in enumerate(ops) if after_sync and
                                       op is after_sync[0]), len(ops))


# ---------------------------------------------------------------------------------------------
# The checks, in worker processes

CHECK = {}  # set before the workers start: cli, work, runtime, expectations by scenario


def draws_in(record):
    return record.count(b"\r\n") - 1


def check_state(task):
    name, description, point, folders, files = task
    cli, work, runtime = CHECK["cli"], CHECK["work"], CHECK["runtime"]
    before, after, returned_from = CHECK["scenarios"][name]
    home = os.path.join(work, f"check-{os.getpid()}")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    for folder in folders:
        os.makedirs(os.path.join(home, folder), exist_ok=True)
    for path, data in files.items():
        with open(os.path.join(home, path), "wb") as f:
            f.write(data)
    faults = []
    returned = point >= returned_from

    def fault(kind, text):
        faults.append((kind, text))

    record = run(cli, ["record"], home, runtime)
    history = run(cli, ["history"], home, runtime)
    store = os.path.join(home, STORE)
    sqlite_verdict = "no record file"
    if os.path.exists(store):
        try:
            db = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
            try:
                sqlite_verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
                draws = db.execute("SELECT count(*) FROM draws").fetchone()[0]
                if sqlite_verdict == "ok":
                    sqlite_verdict = f"ok, {draws} draws"
            finally:
                db.close()
        except sqlite3.Error as e:
            sqlite_verdict = f"SQLite cannot read it: {e}"
        if not sqlite_verdict.startswith("ok"):
            fault("damaged", f"SQLite: {sqlite_verdict}")
    if record.returncode != 0:
        kind = "refused" if sqlite_verdict.startswith("ok") else "damaged"
        fault(kind, f"record: status {record.returncode}: {record.stderr.decode().strip()} "
                    f"(SQLite: {sqlite_verdict})")
        seen = None
    elif record.stdout == after[0]:
        seen = "after"
    elif record.stdout == before[0]:
        seen = "before"
    else:
        seen = None
        fault("mixed", f"record: {draws_in(record.stdout)} draws, neither the record before "
                       f"nor the one after ({draws_in(before[0])} or {draws_in(after[0])})")
    if history.returncode != 0:
        kind = "refused" if sqlite_verdict.startswith("ok") else "damaged"
        fault(kind, f"history: status {history.returncode}: {history.stderr.decode().strip()}")
    elif seen is not None and history.stdout != (after if seen == "after" else before)[1]:
        other = before if seen == "after" else after
        fault("mixed", f"history: not the change log of the record {seen} the operation" +
              (" (it is the other one's)" if history.stdout == other[1] else ""))
    if returned and seen == "before" and before[0] != after[0]:
        fault("lost", "record: the record before the operation, past its last sync")
    if before[2] is not None or after[2] is not None:
        target = os.path.join(home, EXPORT)
        exported = open(target, "rb").read() if os.path.exists(target) else None
        if exported not in (before[2], after[2]):
            size = "absent" if exported is None else f"{len(exported)} bytes"
            fault("mixed", f"export: the target is neither the old file nor the new one ({size})")
        elif returned and exported != after[2]:
            fault("lost", "export: the old file, past the last sync")
    # The writing path: it checks the whole file, copies the log in and closes.
    if seen is not None:
        nothing = run(cli, ["import", CHECK["nothing"]], home, runtime)
        if nothing.returncode != 0:
            kind = "refused" if sqlite_verdict.startswith("ok") else "damaged"
            fault(kind, f"import of nothing new: status {nothing.returncode}: "
                        f"{nothing.stderr.decode().strip()}")
        else:
            again = run(cli, ["record"], home, runtime)
            if again.stdout != record.stdout:
                fault("mixed", "record after an import of nothing new differs")
    shutil.rmtree(home, ignore_errors=True)
    return name, description, point, faults, files if faults and CHECK["keep"] else None


# ---------------------------------------------------------------------------------------------


def record_scenarios(cli, shim, work, runtime, chosen):
    inputs = os.path.join(work, "inputs")
    os.makedirs(inputs)
    for name, data in (("one.csv", transfer_csv(cli, BUILTIN_DRAWS, 1)),
                       ("five-hundred.csv", transfer_csv(cli, BUILTIN_DRAWS + 1, 500)),
                       ("nothing.csv", b"index,date,card1,card2,card3,card4,card5\r\n")):
        with open(os.path.join(inputs, name), "wb") as f:
            f.write(data)
    CHECK["nothing"] = os.path.join(inputs, "nothing.csv")

    # The states the operations start from, made with the real commands.
    bases = os.path.join(work, "bases")
    os.makedirs(bases)

    def base(name):
        return os.path.join(bases, name.replace(" ", "-"))

    os.makedirs(os.path.join(base("no folder"), "data"))
    os.makedirs(os.path.join(base("no folder"), "out"))
    shutil.copytree(base("no folder"), base("empty folder"))
    os.makedirs(os.path.join(base("empty folder"), "data", "tarvex"))
    shutil.copytree(base("no folder"), base("store"))
    setup_run(cli, ["import", CHECK["nothing"]], base("store"), runtime)
    # The older export the export replaces.
    setup_run(cli, ["export", EXPORT], base("store"), runtime)

    scenarios = []
    # In a sanitizer build the library is loaded before AddressSanitizer's runtime, which it
    # then forwards to.
    asan = os.environ.get("ASAN_OPTIONS", "")
    preload = {"LD_PRELOAD": shim,
               "ASAN_OPTIONS": (asan + ":" if asan else "") + "verify_asan_link_order=0"}
    for name, start, command, then, draws_before, draws_after in chosen:
        root = os.path.join(work, "recorded", name.replace(" ", "-"))
        shutil.copytree(base(start), root)
        initial = Initial(root)
        before = outputs(cli, root, runtime)
        log = root + ".log"
        args = [os.path.join(inputs, a) if a.endswith(".csv") and a != EXPORT else a
                for a in command]
        done = run(cli, args, root, runtime, dict(preload, CRASH_LOG=log, CRASH_ROOT=root))
        if done.returncode != 0:
            sys.exit(f"{name}: tarvex-cli {' '.join(command)} failed: {done.stderr.decode()}")
        after = outputs(cli, root, runtime)
        if (draws_in(before[0]), draws_in(after[0])) != (draws_before, draws_after):
            sys.exit(f"{name}: {draws_in(before[0])} draws before and {draws_in(after[0])} after, "
                     f"not {draws_before} and {draws_after}")
        if command[0] == "export" and (before[2] is None or before[2] == after[2]):
            sys.exit(f"{name}: the export did not replace an older file")
        if then is not None:
            shutil.copytree(root, base(then))
        if not os.path.exists(log):
            sys.exit(f"{name}: {shim} logged nothing: was it loaded?")
        ops = read_log(log, root, initial.names)
        # The log must give back the files the command left, byte for byte.
        _, replayed = build(initial, ops, range(len(ops))).materialized()
        actual = Initial(root)
        real = {p: actual.content[p] for p in actual.names}
        if replayed != real:
            differ = sorted(p for p in set(replayed) | set(real) if replayed.get(p) != real.get(p))
            sys.exit(f"{name}: the log does not give back the files the command left: {differ}")
        scenarios.append(Scenario(name, root, ops, initial, before, after))
    return scenarios


def without_syncs(ops, doomed):
    return [op for op in ops if not (op.kind == "sync" and op.fid is not None and doomed(op.fid))]


def check_all(scenarios, seed, jobs, keep, label):
    """Checks every distinct state of `scenarios`; returns {scenario: (states, faults)}."""
    tasks, counts = [], collections.Counter()
    for s in scenarios:
        rng = random.Random(f"{seed}:{s.name}")
        seen = set()
        for description, point, tree in crash_states(s.initial, s.ops, rng):
            folders, files = tree.materialized()
            key = hashlib.sha1()
            for folder in folders:
                key.update(b"d" + folder.encode() + b"\0")
            for path in sorted(files):
                key.update(b"f" + path.encode() + b"\0" + hashlib.sha1(files[path]).digest())
            # The same files after the last sync and before it are checked as the stricter one.
            key.update(b"returned" if point >= s.returned_from else b"open")
            if key.digest() in seen:
                continue
            seen.add(key.digest())
            tasks.append((s.name, description, point, folders, files))
            counts[s.name] += 1
    CHECK["scenarios"] = {s.name: (s.before, s.after, s.returned_from) for s in scenarios}
    results = {s.name: [counts[s.name], []] for s in scenarios}
    context = multiprocessing.get_context("fork")
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs, mp_context=context) as pool:
        for name, description, point, faults, files in pool.map(check_state, tasks, chunksize=4):
            if faults:
                results[name][1].append((description, faults))
                if keep:
                    where = os.path.join(keep, label, name.replace(" ", "-"),
                                         description.replace(" ", "-").replace("/", "_"))
                    for path, data in files.items():
                        os.makedirs(os.path.dirname(os.path.join(where, path)), exist_ok=True)
                        with open(os.path.join(where, path), "wb") as f:
                            f.write(data)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--seed", type=int, default=20261225)
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--keep", help="a folder to copy every faulty state into")
    parser.add_argument("--known-faults", action="store_true",
                        help="also replay the operations with known faults")
    parser.add_argument("--dump", help="print the log of the operation of this name and stop")
    args = parser.parse_args()
    cli, shim = os.path.abspath(args.cli), os.path.abspath(args.shim)
    started = time.monotonic()

    scratch = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    work = tempfile.mkdtemp(prefix="tarvex-crash-replay-", dir=scratch)
    try:
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        CHECK.update(cli=cli, work=work, runtime=runtime, keep=args.keep)
        chosen = SCENARIOS + (KNOWN_FAULTS if args.known_faults or args.dump else [])
        if args.dump:
            chosen = [c for c in chosen if c[0] == args.dump] or sys.exit("no such operation")
            # Its base state is made by the ones before it.
            names = [c[0] for c in SCENARIOS + KNOWN_FAULTS]
            chosen = [c for c in SCENARIOS if names.index(c[0]) < names.index(args.dump)] + chosen
        scenarios = record_scenarios(cli, shim, work, runtime, chosen)
        if args.dump:
            s = scenarios[-1]
            cover = coverage(s.ops)
            print("(a file is named by the path it was first seen at)")
            for i, op in enumerate(s.ops):
                print(f"{i:4} {op}" + (f"  (durable at {cover[i]})" if op.kind != "sync" else ""))
            print(f"returned from {s.returned_from}")
            return 0

        failed = False
        results = check_all(scenarios, args.seed, args.jobs, args.keep, "replay")
        total = 0
        for s in scenarios:
            states, faults = results[s.name]
            total += states
            print(f"{s.name}: {len(s.ops)} file operations, {states} distinct states, "
                  f"{len(faults)} with faults")
            for description, found in faults[:20]:
                failed = True
                print(f"  {description}: " + "; ".join(f"{k}: {t}" for k, t in found))
            if len(faults) > 20:
                print(f"  ... and {len(faults) - 20} more")
            failed |= bool(faults)

        # The negative control: the same logs with the fsyncs that make the change durable gone.
        # Each must show the faults named, or the checks could not find them anywhere.
        def wal(fid):
            return fid.endswith("record.sqlite-wal")

        controls = {
            "import of 1 draw": [("without the fsyncs of its log", wal, ("damaged", "mixed")),
                                 ("without any fsync", lambda fid: True, ("lost",))],
            "import of 500 draws": [("without the fsyncs of its log", wal, ("damaged", "mixed"))],
            "export over an older export": [
                ("without the fsync of the new file",
                 lambda fid: os.path.basename(fid).startswith(".backup.csv."), ("mixed",))],
        }
        control, wanted = [], {}
        for s in scenarios:
            for label, doomed, kinds in controls.get(s.name, []):
                ops = without_syncs(s.ops, doomed)
                assert len(ops) < len(s.ops), f"{s.name}: no sync to take away"
                control.append(Scenario(f"{s.name} {label}", s.root, ops, s.initial, s.before,
                                        s.after, like=s))
                wanted[control[-1].name] = kinds
        found = check_all(control, args.seed, args.jobs, args.keep, "control")
        for s in control:
            states, faults = found[s.name]
            kinds = collections.Counter(k for _, fs in faults for k, _ in fs)
            print(f"negative control, {s.name}: {states} distinct states, {len(faults)} with "
                  f"faults ({', '.join(f'{n} {k}' for k, n in sorted(kinds.items())) or 'none'})")
            for description, faults_found in faults[:3]:
                print(f"  e.g. {description}: " +
                      "; ".join(f"{k}: {t}" for k, t in faults_found))
            missing = [k for k in wanted[s.name] if not kinds[k]]
            if missing:
                failed = True
                print(f"  FAIL: no {' and no '.join(missing)} state found: the checks cannot be "
                      f"trusted")
        print(f"{total} states checked in the replay, {sum(n for n, _ in found.values())} in the "
              f"negative control, {time.monotonic() - started:.1f} s")
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
