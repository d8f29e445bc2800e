#!/usr/bin/env python3
"""zubrel-server admin backup refuses what it cannot do with its reason and touches nothing
then; a good backup replaces an earlier one whole, 0600 whatever the umask, nothing left
beside it. (Backups taken while the service writes: load.py --backup.)

    backup_admin.py --server PATH
"""
import argparse
import os
import shutil
import sqlite3
import stat
import subprocess
import tempfile


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", required=True)
    args = p.parse_args()
    folder = tempfile.mkdtemp(prefix="zubrel-backup-")
    try:
        db = os.path.join(folder, "z.db")
        admin = lambda *words: subprocess.run([args.server, "admin", *words], capture_output=True,
                                              text=True, preexec_fn=lambda: os.umask(0))
        made = admin("--db", db, "news", "add", "2026-12-23", "T", "T", "10", "Line", "Vrstica")
        check(made.returncode == 0, "news add: " + made.stderr)
        target = os.path.join(folder, "backup.db")
        missing = os.path.join(folder, "missing.db")
        cases = [  # words, exit code, reason
            (["--db", db, "backup"], 2, "needs the file"),
            (["--db", missing, "backup", target], 1, "no database"),
            (["--db", db, "backup", db], 2, "the database itself"),
            (["--db", db, "backup", folder], 2, "is a folder"),
            (["--db", "postgresql:///zubrel", "backup", target], 2, "pg_dump"),
            (["--db", db, "backup", os.path.join(folder, "no", "such", "b.db")], 1, "cannot create"),
        ]
        before = open(db, "rb").read()
        for words, code, reason in cases:
            run = admin(*words)
            check(run.returncode == code and reason in run.stderr,
                  f"{' '.join(words[2:])}: exit {run.returncode}, {run.stderr!r}")
        check(open(db, "rb").read() == before, "a refused backup changed the database")
        check(sorted(os.listdir(folder)) == ["z.db"], f"left behind: {os.listdir(folder)}")

        with open(target, "w") as old:
            old.write("an earlier backup")
        run = admin("--db", db, "backup", target)
        check(run.returncode == 0, "backup: " + run.stderr)
        check(stat.S_IMODE(os.stat(target).st_mode) == 0o600, f"mode {oct(os.stat(target).st_mode)}")
        check(sorted(os.listdir(folder)) == ["backup.db", "z.db"], f"beside it: {os.listdir(folder)}")
        with sqlite3.connect(target) as copy:
            check(copy.execute("PRAGMA journal_mode").fetchone()[0] == "delete", "the copy needs its -wal")
            titles = copy.execute("SELECT count(*) FROM news").fetchone()[0]
        check(titles == 1, f"{titles} messages in the copy")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("passed")


if __name__ == "__main__":
    main()
