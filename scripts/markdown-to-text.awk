# The README's Markdown as plain text with CRLF line ends, for Notepad: pictures and comments
# go, headings are underlined, code marks and link brackets go, and each table row becomes a
# block (its first cell, then the other cells indented after their column's name), wrapped to
# fit a narrow window.
#   awk -f scripts/markdown-to-text.awk README-part.md > README.txt
BEGIN {
    ORS = "\r\n"
    width = 78
    blank = 1 # no blank lines at the top
}

function emit(line) {
    if (line == "") {
        if (!blank) {
            print ""
        }
        blank = 1
    } else {
        print line
        blank = 0
    }
}

function inline(text,    link, label, target, out) {
    gsub(/`/, "", text)
    gsub(/\*\*/, "", text)
    out = ""
    while (match(text, /\[[^]]*\]\([^)]*\)/)) {
        link = substr(text, RSTART, RLENGTH)
        label = link
        sub(/\]\(.*$/, "", label)
        sub(/^\[/, "", label)
        target = link
        sub(/^\[[^]]*\]\(/, "", target)
        sub(/\)$/, "", target)
        out = out substr(text, 1, RSTART - 1) label
        if (target ~ /^https?:/) {
            out = out " (" target ")"
        }
        text = substr(text, RSTART + RLENGTH)
    }
    return out text
}

function underline(text, mark,    line) {
    line = ""
    while (length(line) < length(text)) {
        line = line mark
    }
    return line
}

# Words of `text` on lines of at most `width` characters, each line after `indent`.
function wrapped(text, indent,    words, count, i, line) {
    count = split(text, words, / +/)
    line = ""
    for (i = 1; i <= count; i++) {
        if (words[i] == "") {
            continue
        }
        if (line != "" && length(indent line " " words[i]) > width) {
            emit(indent line)
            line = ""
        }
        line = line == "" ? words[i] : line " " words[i]
    }
    if (line != "") {
        emit(indent line)
    }
}

{ sub(/\r$/, "") }

/^```/ { inCode = !inCode; next }
inCode { emit("    " $0); next }

/^<!--.*-->$/ { next }
/^!\[.*\)$/ { next }

/^#+ / {
    level = index($0, " ") - 1
    title = inline(substr($0, level + 2))
    emit("")
    emit(title)
    if (level <= 2) {
        emit(underline(title, level == 1 ? "=" : "-"))
    }
    emit("")
    next
}

/^\|/ {
    if ($0 ~ /^\|[-| :]+\|$/) {
        next # the rule under the header row
    }
    cells = $0
    sub(/^\| */, "", cells)
    sub(/ *\|$/, "", cells)
    if (!inTable) {
        inTable = 1 # the header row: its names label the other cells of each row
        split(cells, header, / *\| */)
        next
    }
    count = split(cells, cell, / *\| */)
    wrapped(inline(cell[1]), "")
    for (i = 2; i <= count; i++) {
        wrapped(inline(header[i]) ": " inline(cell[i]), "    ")
    }
    emit("")
    next
}
{ inTable = 0 }

{ emit(inline($0)) }
