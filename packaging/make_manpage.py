#!/usr/bin/env python3
"""The manual page seasons(6), made from `seasons --help`: the option table and the play-script
command table are the same ones the program prints, so the page never drifts from them.

usage: make_manpage.py SEASONS VERSION OUT     (OUT ending in .gz is compressed, as Debian wants)

The help text is read as the program lays it out: "usage:" opens the options, "Exit codes:" gives
the exit status, an unindented line ending in a colon opens a part of its own; a line indented
two spaces is an entry (its term, then two or more spaces, then its description), and a line
indented further carries the entry's description on. Any other line is prose, kept in its place
as a paragraph, so a new line in the help is never lost.
"""
import gzip
import re
import subprocess
import sys

DESCRIPTION = r"""Seasons is a calm puzzle game: a hundred levels in four seasons of twenty-five,
each level one small mechanism \(em clock hands and dials, rings and arrows lit in chains, sliding
and pushed blocks, digit cells, dots, blocks and water moved between columns.
.PP
Without options it opens the game's window. The same program plays scripts headless
(\fB\-\-headless \-\-script\fR), checks every scene (\fB\-\-check\fR) and renders a frame to a
picture without a display (\fB\-\-screenshot\fR)."""

FILES = r""".TP
.I $XDG_DATA_HOME/seasons/
The player's data: progress and settings (\fI~/.local/share/seasons/\fR when
.B XDG_DATA_HOME
is not set).
.TP
.I <prefix>/share/seasons/
The game's scenes, pictures and sounds, found from the executable's own place
(\fI../share/seasons\fR beside its \fIbin/\fR folder), whatever folder it is started from.
"""

ENVIRONMENT = r""".TP
.B XDG_DATA_HOME
The base of the player's data folder.
.TP
.B LIBGL_ALWAYS_SOFTWARE
When set, the window draws through SDL's software renderer rather than a software OpenGL.
"""


def roff(text):
    """Text made safe for roff: backslashes, the dashes of options, and a leading dot or quote
    (which would make the line a request)."""
    text = text.replace("\\", "\\e")
    # Every dash of an option is a minus, so that a copied "--data-dir" types as it reads;
    # hyphens of words ("start-up") stay hyphens.
    text = re.sub(r"(?<![\w-])-[\w-]*", lambda m: m.group(0).replace("-", "\\-"), text)
    return re.sub(r"^([.'])", r"\\&\1", text)


def parse(help_text):
    """The help as parts: [heading, items], each item ["entry", term, description] or
    ["prose", text], in the order the help gives them."""
    parts = []
    current = None
    for line in help_text.splitlines():
        if not line.strip():
            continue
        indented = line.startswith(" ")
        if not indented and (line.startswith(("usage:", "Exit codes:")) or line.endswith(":")):
            current = [line.strip(), []]
            parts.append(current)
            continue
        if current is None:
            current = ["", []]
            parts.append(current)
        items = current[1]
        entry = re.match(r"^  (\S.*?)(?:\s{2,}(.*))?$", line) if indented else None
        if entry:
            items.append(["entry", entry.group(1).strip(), (entry.group(2) or "").strip()])
        elif indented and items and items[-1][0] == "entry":
            items[-1][2] = (items[-1][2] + " " + line.strip()).strip()
        elif items and items[-1][0] == "prose":
            items[-1][1] += " " + line.strip()
        else:
            items.append(["prose", line.strip()])
    return parts


def page(help_text, version):
    out = [
        '.TH SEASONS 6 "" "Seasons %s" "Games"' % version,
        ".SH NAME",
        r"seasons \- a calm puzzle game of small mechanisms in four seasons",
    ]
    synopsis = "seasons [options]"
    body = []
    for heading, items in parse(help_text):
        if heading.startswith("usage:"):
            synopsis = heading[len("usage:"):].strip()
            title = "OPTIONS"
        elif heading.startswith("Exit codes:"):
            body += [".SH EXIT STATUS", roff(heading[len("Exit codes:"):].strip())]
            title = None
        else:
            # "Play-script commands (one a line, ...):" becomes PLAY-SCRIPT COMMANDS, and what the
            # brackets say its first paragraph.
            m = re.match(r"^(.*?)\s*(?:\((.*)\))?:?$", heading)
            title = m.group(1).upper() or "MORE"
            if m.group(2):
                items = [["prose", m.group(2)[0].upper() + m.group(2)[1:] + "."]] + items
        if title:
            body.append('.SH "%s"' % title)
        for item in items:
            if item[0] == "entry":
                body += [".TP", r"\fB%s\fR" % roff(item[1]), roff(item[2])]
            else:
                body += [".PP", roff(item[1])]
    program, _, options = synopsis.partition(" ")
    out += [".SH SYNOPSIS", r"\fB%s\fR %s" % (roff(program), roff(options))]
    out += [".SH DESCRIPTION", DESCRIPTION]
    out += body
    out += [".SH FILES", FILES.rstrip("\n"), ".SH ENVIRONMENT", ENVIRONMENT.rstrip("\n")]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.splitlines()[3].strip())
    seasons, version, target = sys.argv[1:]
    help_text = subprocess.run([seasons, "--help"], check=True, capture_output=True,
                               text=True).stdout
    if not help_text.startswith("usage:"):
        sys.exit("make_manpage: %s --help printed no usage line" % seasons)
    text = page(help_text, version).encode()
    if target.endswith(".gz"):
        # No name and no time in the header: the same help gives the same bytes.
        with open(target, "wb") as raw, gzip.GzipFile("", "wb", 9, raw, mtime=0) as z:
            z.write(text)
    else:
        with open(target, "wb") as f:
            f.write(text)


if __name__ == "__main__":
    main()
