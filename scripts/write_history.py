"""Writes a program folder's log and monthly archives the way the daily window leaves them after months of use: it
replays each opened day as the program does (the once-a-day start, the roll-over at a new month with its ten
carried-over days, the three counts typed, the stop date at close), and writes the files as it would, in CRLF.

Usage: write_history.py [--every-day] FOLDER FIRST-DAY TODAY (dates as YYYY-MM-DD). The days opened and their counts
follow a fixed pattern: most days opened, a few skipped, two holidays over a month change (one over New Year), quiet
weeks and heavy ones. With --every-day, every day is opened: the most sections a span of time can leave, for the
benchmarks. Prints nothing.

The one writer of such histories: the report's end-to-end tests and both benchmarks of the history use it.
"""

import datetime
import os
import sys


def key(day):
    return day.strftime("%d/%m/%Y")


EVERY_DAY = False


def opened(day):
    if EVERY_DAY:
        return True
    if datetime.date(2009, 7, 27) <= day <= datetime.date(2009, 8, 5):
        return False
    if datetime.date(2009, 12, 23) <= day <= datetime.date(2010, 1, 3):
        return False
    return day.toordinal() % 11 != 3


def counts(day):
    """Beer, wine, spirits: quiet weekdays, a glass or two at weekends, and a heavy week now and then."""
    n = day.toordinal()
    heavy = (n // 7) % 9 == 4
    weekend = day.isoweekday() >= 5
    beer = 2 if heavy and weekend else (1 if weekend and n % 3 == 0 else 0)
    wine = (3 if heavy else 2) if weekend else (1 if n % 4 == 0 else 0)
    spirits = 1 if heavy and day.isoweekday() == 6 else 0
    if day.isoweekday() in (1, 2) and not heavy:
        beer = wine = spirits = 0
    return beer, wine, spirits


class Profile:
    """A profile file as the program's writer keeps it: sections and keys in the order first written."""

    def __init__(self):
        self.sections = {}

    def write(self, section, name, value):
        self.sections.setdefault(section, {})[name] = value

    def read(self, section, name):
        return self.sections.get(section, {}).get(name, "")

    def text(self):
        lines = []
        for section, values in self.sections.items():
            lines.append(f"[{section}]")
            lines.extend(f"{name}={value}" for name, value in values.items())
        return "".join(line + "\r\n" for line in lines).encode("cp1252")


def main():
    global EVERY_DAY
    arguments = sys.argv[1:]
    if arguments and arguments[0] == "--every-day":
        EVERY_DAY = True
        arguments = arguments[1:]
    folder = arguments[0]
    first = datetime.date.fromisoformat(arguments[1])
    today = datetime.date.fromisoformat(arguments[2])
    log = None
    archives = {}
    day = first
    while day <= today:
        if not opened(day):
            day += datetime.timedelta(days=1)
            continue
        if log is None:
            log = Profile()
            log.write("PARAM", "Month", str(day.month))
        elif int(log.read("PARAM", "Month")) != day.month:
            stored = datetime.datetime.strptime(log.read("PARAM", "Date"), "%d/%m/%Y").date()
            stored_month = int(log.read("PARAM", "Month"))
            archive = log
            # The start writes the new month before it archives the log, so the archive holds it.
            archive.write("PARAM", "Month", str(day.month))
            archives[f"Conso{stored.year}-{stored_month}.ini"] = archive.text()
            log = Profile()
            log.write("PARAM", "Date", key(stored))
            log.write("PARAM", "Month", str(day.month))
            for back in range(9, -1, -1):
                carried = key(day - datetime.timedelta(days=back))
                for drink in ("Beer", "Wine", "Alcool"):
                    log.write(carried, drink, archive.read(carried, drink) or "0")
        log.write("PARAM", "Month", str(day.month))
        log.write("PARAM", "Date", key(day))
        beer, wine, spirits = counts(day)
        for drink, count in (("Beer", beer), ("Wine", wine), ("Alcool", spirits)):
            log.write(key(day), drink, str(count))
        if beer + wine + spirits > 0:
            log.write("PARAM", "Stop Date", key(day))
        day += datetime.timedelta(days=1)
    for name, text in archives.items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(text)
    if log is not None:
        with open(os.path.join(folder, "Conso.ini"), "wb") as file:
            file.write(log.text())


if __name__ == "__main__":
    main()
