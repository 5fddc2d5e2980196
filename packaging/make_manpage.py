#!/usr/bin/env python3
"""The manual page seasons(6), made from `seasons --help`: the option table and the play-script
command table are the same ones the program prints, so the page never drifts from them.

usage: make_manpage.py SEASONS VERSION OUT     (OUT ending in .gz is compressed, as Debian wants)

The help text is read as the program lays it out: an unindented line opens a part ("usage:",
"Exit codes:", a heading of its own), a line indented two spaces is an entry (its term, then two
or more spaces, then its description), and a line indented further carries the entry's
description on. Any other line is kept as a paragraph, so a new line in the help is never lost.
"""
import gzip
import re
import subprocess
import sys

DESCRIPTION = r"""Seasons is a calm puzzle game: a hundred levels in four seasons of twenty\-five,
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
    """Text made safe for roff: backslashes, hyphens of options, and a leading dot or quote."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w])-", r"\\-", text)  # option dashes; hyphens inside words stay
    return re.sub(r"^([.'])", r"\\&\1", text)


def parse(help_text):
    """The help as parts: (heading, [(term, description)], [paragraph lines])."""
    parts = []
    current = None
    for line in help_text.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = [line.strip(), [], []]
            parts.append(current)
            continue
        if current is None:
            current = ["", [], []]
            parts.append(current)
        entry = re.match(r"^  (\S.*?)(?:\s{2,}(.*))?$", line)
        if entry:
            current[1].append([entry.group(1).strip(), (entry.group(2) or "").strip()])
        elif current[1]:
            current[1][-1][1] = (current[1][-1][1] + " " + line.strip()).strip()
        else:
            current[2].append(line.strip())
    return parts


def page(help_text, version):
    out = [
        '.TH SEASONS 6 "" "Seasons %s" "Games"' % version,
        ".SH NAME",
        r"seasons \- a calm puzzle game of small mechanisms in four seasons",
    ]
    parts = parse(help_text)
    synopsis = "seasons [options]"
    body = []
    for heading, entries, paragraphs in parts:
        if heading.startswith("usage:"):
            synopsis = heading[len("usage:"):].strip()
            title = "OPTIONS"
        elif heading.startswith("Exit codes:"):
            body += [".SH EXIT STATUS", roff(heading[len("Exit codes:"):].strip())]
            continue
        else:
            # "Play-script commands (one a line, ...):" becomes PLAY-SCRIPT COMMANDS, and what the
            # brackets say its first paragraph.
            m = re.match(r"^(.*?)\s*(?:\((.*)\))?:?$", heading)
            title = m.group(1).upper()
            if m.group(2):
                paragraphs = [m.group(2)[0].upper() + m.group(2)[1:] + "."] + paragraphs
        body.append('.SH "%s"' % title)
        body += [roff(p) for p in paragraphs]
        for term, description in entries:
            body += [".TP", r"\fB%s\fR" % roff(term), roff(description)]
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
