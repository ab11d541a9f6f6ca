#!/usr/bin/env python3
"""Reduces the SQL statements quoted in text files to their distinct shapes.

Usage: extract_shapes.py FILE... [--out DIR]

Every double-quoted SELECT, INSERT, UPDATE or DELETE is taken with the pieces the text glues to it
("..." + table + " WHERE iID=" + id); a glued-in value becomes a typical value for its place (a
table, a column list, a date, a number, a text). The statement is then reduced to its shape: tables
become t1, t2 ... in order, columns a letter and a number by their type letter (a table's columns
other than the first table's carry "_<n>"), literals one value per kind, parameters one per type
letter. Statements of one shape are one row.

Writes DIR/shapes.txt (occurrences, expected result, shape; tab-separated) and DIR/fixture.sql (the
tables the shapes use, four rows each). The expected result is what Jet gives on the fixture,
computed here with Python's sqlite3 and a plain reading of the Jet forms, independently of the
C++ translator: "rows N" for a query, "changed N" for a write.
"""
import datetime
import math
import re
import sqlite3
import sys
from pathlib import Path

SQL_START = re.compile(r'^\s*(SELECT|INSERT|UPDATE|DELETE)\b', re.I)

# Statements that the texts build from pieces rather than quote whole: the list window's page
# and count statements and the record forms' load, insert and update.
BUILT_FROM_PIECES = [
    "SELECT TOP 150 iID,sNo,sName,dDate FROM t1 WHERE (sSortNo LIKE 'a%') AND (sWritePeople=:as1) "
    "AND (dDate BETWEEN #2025-12-01# AND #2025-12-31#) AND (sSortNo LIKE 'a%') ORDER BY iID DESC",
    "SELECT iID FROM t1 WHERE (sSortNo LIKE 'a%') AND (dReserve2<=#2025-12-12# OR dReserve2 IS null) GROUP BY iID",
    "SELECT TOP 50 iID,sName FROM t1 WHERE (sName LIKE 'a%') ORDER BY sName DESC",
    "SELECT * FROM t1 WHERE iID=1",
    "INSERT INTO t1 (iID,sSortNo,sNo,sSortName,sName,fMoney,dDate,sMemo) VALUES "
    "(:aiID,:asSortNo,:asNo,:asSortName,:asName,:afMoney,:adDate,:asMemo)",
    "UPDATE t1 SET sSortNo=:asSortNo,sNo=:asNo,sSortName=:asSortName,sName=:asName,fMoney=:afMoney,"
    "dDate=:adDate WHERE iID=:aiID",
    # The login and logout stamps splice the time as a plain day number.
    "UPDATE tllSysUser SET sLoginIP=:asLoginIP,iStat=:aiStat,iLogCout=iLogCout+1,dLastlogin=46003.5 WHERE iUserID=1",
]

CROSS_REFERENCE = r'[A-Z][a-z]+ \d'

KEYWORDS = set("""SELECT FROM WHERE AND OR NOT IN IS NULL LIKE BETWEEN ORDER BY GROUP HAVING ASC DESC AS ON
INNER LEFT RIGHT OUTER JOIN INSERT INTO VALUES UPDATE SET DELETE DISTINCT TOP UNION ALL EXISTS ESCAPE""".split())

TOKEN = re.compile(r"""(?P<space>\s+)|(?P<string>'(?:[^']|'')*')|(?P<dq>"(?:[^"]|"")*")|(?P<name>\[[^\]]*\])
    |(?P<date>\#[^#]*\#)|(?P<param>:[A-Za-z_0-9]+)|(?P<number>\d+(?:\.\d+)?)
    |(?P<word>[A-Za-z_\u0080-\uffff][A-Za-z_0-9\u0080-\uffff]*)|(?P<op><>|<=|>=|[-+*/=<>(),.;&%])""", re.X)


def tokens(text):
    pos, out = 0, []
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise ValueError(f"cannot read {text[pos:pos + 20]!r}")
        out.append((m.lastgroup, m.group()))
        pos = m.end()
    return out


# ---------------------------------------------------------------------------------------------
# Reading the statements out of the texts

def fill(so_far, hint, after=""):
    """A typical value for a glued-in piece, from the text around it and the words describing it."""
    s = so_far.rstrip()
    h = hint.lower()
    nxt = after.strip().upper()
    ends_clause = nxt == "" or re.match(r'(ORDER|GROUP|\))', nxt)
    if so_far.count("'") % 2 == 1:
        return "a"
    if s.endswith("#"):
        return "2025-12-12"
    if re.search(r'\b(FROM|JOIN|INTO|UPDATE)$', s, re.I):
        return f"tlplace{so_far.count('tlplace') + 1}"
    if re.search(r'\bTOP$', s, re.I):
        return "50"
    if re.search(r'iFK$', s, re.I):
        return "6025"
    if re.search(r'\b(SELECT|TOP \d+)$', s, re.I) or "select list" in h or "selectlist" in h:
        return "iID,sName"
    if h.strip(" `") in ("op", "operator"):
        return "LIKE"
    if re.search(r'\bSET$', s, re.I) or "pair" in h:
        return "sName=:asName"
    if s.endswith(")") and ends_clause:
        return ""
    if re.search(r'\bBY$', s, re.I) or re.search(r'field|column', h):
        return "sName"
    if "table" in h:
        return f"tlplace{so_far.count('tlplace') + 1}"
    if re.search(r'\b(WHERE|AND|OR)$', s, re.I):
        # Condition pieces handed over end with "AND ", so the text goes on after them.
        return "(1=1)" if ends_clause else "(1=1) AND "
    if re.search(r'(=|<|>|\(|,|\bIN|[-+*/])$', s, re.I):
        return "1"
    if re.search(r'condition|filter|where|limit|piece|part', h):
        return ""
    return ""


def statements(path):
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        pos = 0
        while True:
            a = line.find('"', pos)
            if a < 0:
                break
            b = line.find('"', a + 1)
            if b < 0:
                break
            first = line[a + 1:b]
            if not SQL_START.match(first):
                pos = b + 1
                continue
            text, p = first, b + 1
            while True:
                m = re.match(r'\s*\+\s*', line[p:])
                if not m:
                    break
                p += m.end()
                if p < len(line) and line[p] == '"':
                    e = line.find('"', p + 1)
                    if e < 0:
                        break
                    text += line[p + 1:e]
                    p = e + 1
                    continue
                opt = re.match(r'\([^()"]*\)\s*(?=")', line[p:])
                if opt:  # "(when ...)" before an optional piece: the piece is taken
                    p += opt.end()
                    continue
                expr = re.match(r'[^+"]*', line[p:]).group()
                # A parenthesised cross-reference ("(Section 2.4)": a capitalised word and a number)
                # ends the glued expression; any other parenthesis belongs to it.
                flat = re.sub(r'\((?!' + CROSS_REFERENCE + r')[^()]*\)', lambda g: " " * len(g.group()), expr)
                stop = re.search(r'[;|]|\((?=' + CROSS_REFERENCE + r')|\. |, (?!\w+ \+)', flat)
                ends = stop is not None or p + len(expr) >= len(line) or line[p + len(expr)] != '+'
                hint = expr[:stop.start()] if stop else expr
                after = re.match(r'\s*\+\s*"([^"]*)"', line[p + len(expr):])
                text += fill(text, hint, after.group(1) if after and not ends else "")
                p += len(expr)
                if ends:
                    break
            # Statements formatted with %d and %s get a number and a text.
            text = text.replace("%d", "1").replace("%s", "a")
            yield new_record_id(text)
            pos = p if p > b else b + 1


def new_record_id(text):
    """A new record's id must be new on the fixture too: the value given for iID becomes :aiNew."""
    m = re.match(r"(\s*INSERT\s+INTO\s+[^(]+\(([^()]*)\)\s*(?:VALUES\s*\(|SELECT\s))(.*)$", text, re.I | re.S)
    if not m:
        return text
    cols = [c.strip().lower() for c in m.group(2).split(",")]
    if "iid" not in cols:
        return text
    rest, depth, items, start = m.group(3), 0, [], 0
    for i, c in enumerate(rest):
        depth += c == "("
        depth -= c == ")"
        if (c == "," and depth == 0) or depth < 0:
            items.append((start, i))
            start = i + 1
            if depth < 0:
                break
    k = cols.index("iid")
    if k >= len(items):
        return text
    a, b = items[k]
    lead = len(rest[a:b]) - len(rest[a:b].lstrip())
    return m.group(1) + rest[:a + lead] + ":aiNew" + rest[b:]



# ---------------------------------------------------------------------------------------------
# Shapes

def letter_of(name):
    c = name[0].lower()
    return c if c in "isfd" else "s"


def shape(text):
    toks = [t for t in tokens(text) if t[0] != "space"]
    sig = lambda i: toks[i] if 0 <= i < len(toks) else ("", "")
    tables, aliases, outs, columns, params = {}, {}, {}, {}, {}
    out = []

    def table(name):
        key = name.lower()
        if key not in tables:
            tables[key] = len(tables) + 1
        return tables[key]

    def column(name, tix):
        if name.lower() == "iid":
            return "iID"
        key = (name.lower(), tix)
        if key not in columns:
            let = letter_of(name)
            n = 1 + sum(1 for (c, t), v in columns.items() if t == tix and v[0] == let)
            columns[key] = f"{let}{n}" + (f"_{tix}" if tix > 1 else "")
        return columns[key]

    # Table aliases first: a select list names them before the FROM clause does.
    in_from = False
    for i, (kind, val) in enumerate(toks):
        up = val.upper()
        if kind == "word" and up in KEYWORDS:
            in_from = up in ("FROM", "JOIN") or (in_from and up not in (
                "WHERE", "GROUP", "ORDER", "HAVING", "SET", "VALUES", "ON", "UNION", "SELECT"))
            continue
        prev = sig(i - 1)
        if kind in ("word", "name") and (prev[1].upper() in ("FROM", "JOIN", "UPDATE", "INTO") or (
                in_from and prev[1] in (",", "("))) and sig(i + 1)[1] != "(" or (
                kind in ("word", "name") and prev[1].upper() == "INTO"):
            tix = table(val.strip("[]"))
            nxt = i + 2 if sig(i + 1)[1].upper() == "AS" else i + 1
            if sig(nxt)[0] == "word" and sig(nxt)[1].upper() not in KEYWORDS and sig(nxt + 1)[1] != "(":
                aliases[sig(nxt)[1].lower()] = tix
        if kind == "word" and prev[1].upper() == "AS" and sig(i - 2)[1] == ")" and in_from:
            aliases[val.lower()] = 0  # a derived table
    in_from = False
    prev_kw = ""
    i = 0
    while i < len(toks):
        kind, val = toks[i]
        up = val.upper()
        if kind == "word" and up in KEYWORDS:
            if up in ("FROM", "JOIN", "UPDATE", "INTO"):
                in_from = up != "INTO" and up != "UPDATE"
            elif up in ("WHERE", "GROUP", "ORDER", "HAVING", "SET", "VALUES", "ON", "UNION"):
                in_from = False
            if up == "SELECT":
                in_from = False
            out.append(up)
            prev_kw = up
            i += 1
            continue
        prev = sig(i - 1)
        table_place = prev[1].upper() in ("FROM", "JOIN", "UPDATE", "INTO") or (
            in_from and prev[1] in (",", "("))
        if kind in ("word", "name") and table_place and sig(i + 1)[1] != "(" or (
                kind in ("word", "name") and prev[1].upper() == "INTO"):
            tix = table(val.strip("[]"))
            out.append(f"t{tix}")
            nxt = i + 1
            if sig(nxt)[1].upper() == "AS":
                out.append("AS")
                nxt += 1
            if sig(nxt)[0] == "word" and sig(nxt)[1].upper() not in KEYWORDS and sig(nxt + 1)[1] != "(":
                aliases[sig(nxt)[1].lower()] = tix
                out.append(sig(nxt)[1].lower())
                nxt += 1
            i = nxt
            continue
        if kind == "word" and sig(i + 1)[1] == "(" and prev[1].upper() != "AS":
            out.append(up)  # a function
        elif kind in ("word", "name") and prev[1].upper() == "AS" and sig(i - 2)[1] == ")" and in_from:
            out.append(val.lower())  # a derived table's name
        elif kind in ("word", "name") and prev[1].upper() == "AS":
            key = val.lower()
            outs.setdefault(key, f"x{len(outs) + 1}")
            out.append(outs[key])
        elif kind in ("word", "name") and sig(i + 1)[1] == "." and sig(i + 2)[0] in ("word", "name", "op"):
            owner = val.lower()
            tix = aliases.get(owner, tables.get(owner, 1)) or 1
            qual = owner if owner in aliases else f"t{tix}"
            target = sig(i + 2)
            out.append(f"{qual}.{'*' if target[1] == '*' else column(target[1].strip('[]'), tix)}")
            i += 3
            continue
        elif kind in ("word", "name"):
            key = val.lower()
            if key in outs:
                out.append(outs[key])
            elif key in ("true", "false"):
                out.append(up)
            else:
                out.append(column(val.strip("[]"), 1))
        elif kind in ("string", "dq"):
            inner = val[1:-1]
            out.append("''" if inner == "" else ("'a%'" if "%" in inner else "'a'"))
        elif kind == "date":
            out.append("#2025-12-12 12:00:00#" if ":" in val else "#2025-12-12#")
        elif kind == "number":
            out.append(val if prev[1].upper() == "TOP" else ("1.5" if "." in val else "1"))
        elif kind == "param":
            name = val[1:]
            if name.lower() in ("a", "ainew"):
                out.append(":" + name)
            else:
                key = name.lower()
                if key not in params:
                    prefixed = len(name) > 1 and name[0] == "a" and name[1].lower() in "isfd"
                    let = name[1].lower() if prefixed else ("p" if name[0].lower() not in "isfd" else name[0].lower())
                    n = 1 + sum(1 for v in params.values() if v[:2 if prefixed else 1] == ("a" + let if prefixed else let))
                    params[key] = f"{'a' if prefixed else ''}{let}{n}"
                out.append(":" + params[key])
        else:
            out.append(val)
        i += 1
    text = " ".join(out)
    text = re.sub(r" ([,.)]) ?", lambda m: m.group(1) + ("" if m.group(1) == "." else " "), text)
    text = re.sub(r"\( ", "(", text).replace(" ,", ",")
    return re.sub(r"\s+", " ", text).strip().rstrip(";").strip()


# ---------------------------------------------------------------------------------------------
# The fixture and the reference results

def fixture_sql(shapes):
    cols = {}
    for s in shapes:
        for qual, name in re.findall(r"\b(?:(t\d+|[a-z])\.)?([isfd]\d+(?:_\d+)?)\b", s):
            tix = int(name.split("_")[1]) if "_" in name else 1
            cols.setdefault(tix, set()).add(name)
        for t in re.findall(r"\bt(\d+)\b", s):
            cols.setdefault(int(t), set())
    decl = {"i": "INTEGER", "s": "TEXT COLLATE NOCASE", "f": "REAL", "d": "DATE"}
    # Text differs in case only between rows 1 and 3, so a case-sensitive compare shows; the last
    # row is all Null; dates hold a time, the zero date and Null.
    rows_of = {"i": ["1", "2", "1", "NULL"], "s": ["'a'", "'B'", "'A'", "NULL"], "f": ["1.5", "2", "2", "NULL"],
               "d": ["46003", "46003.5", "0", "NULL"]}
    out = []
    for tix in sorted(cols):
        names = sorted(cols[tix], key=lambda n: (n[0], int(re.match(r"\w(\d+)", n).group(1))))
        # Every table can be the first of a statement, so each has the first table's own columns too.
        body = ["iID INTEGER PRIMARY KEY"] + [f"{n} {decl[n[0]]}" for n in names]
        out.append(f"CREATE TABLE t{tix} ({', '.join(body)});")
        for r in range(4):
            vals = [str(r + 1)] + [rows_of[n[0]][r] for n in names]
            out.append(f"INSERT INTO t{tix} VALUES ({', '.join(vals)});")
    return "\n".join(out) + "\n"


def day_number(text):
    d = datetime.datetime.fromisoformat(text.strip("#"))
    base = datetime.datetime(1899, 12, 30)
    delta = d - base
    return delta.days + delta.seconds / 86400


def reference(shape_text):
    """The statement as Jet reads it, in SQLite words, written out here without the C++ translator."""
    sql = re.sub(r"#[^#]*#", lambda m: repr(day_number(m.group())), shape_text)
    top = re.match(r"SELECT (DISTINCT )?TOP (\d+) ", sql)
    if top:
        sql = sql[:top.start(2) - 4] + sql[top.end():]
        sql = sql.replace("SELECT  ", "SELECT ", 1) + f" LIMIT {top.group(2)}"
    sql = re.sub(r"\(SELECT TOP (\d+) ([^()]*)\)", r"(SELECT \2 LIMIT \1)", sql)
    sql = re.sub(r"^DELETE \* FROM", "DELETE FROM", sql)
    multi = re.match(r"DELETE (\w+)\.\* FROM (t\d+) AS (\w+)(.*)$", sql)
    if multi:
        sql = f"DELETE FROM {multi.group(2)} WHERE rowid IN (SELECT {multi.group(1)}.rowid FROM " \
              f"{multi.group(2)} AS {multi.group(3)}{multi.group(4)})"
    return sql


def param_value(name):
    if name == "aiNew":
        return 9
    n = name[1:] if len(name) > 1 and name[0] == "a" and name[1] in "isfd" else name
    return {"s": "a", "i": 1, "f": 1.5, "d": 46003.0}.get(n[0], 1)


def expected(shape_text, schema):
    db = sqlite3.connect(":memory:")
    db.create_function("MONTH", 1, lambda v: None if v is None else
                       (datetime.date(1899, 12, 30) + datetime.timedelta(days=math.floor(v))).month)
    db.executescript(schema)
    sql = reference(shape_text)
    names = re.findall(r":(\w+)", re.sub(r"'(?:[^']|'')*'", "", sql))
    cur = db.execute(sql, {n: param_value(n) for n in names})
    if cur.description:
        return f"rows {len(cur.fetchall())}"
    return f"changed {cur.rowcount}"


def main(argv):
    out_dir = Path(argv[argv.index("--out") + 1]) if "--out" in argv else Path(__file__).parent
    docs = [a for i, a in enumerate(argv) if a != "--out" and (i == 0 or argv[i - 1] != "--out")]
    raw = [s for d in sorted(docs) for s in statements(d)] + [new_record_id(s) for s in BUILT_FROM_PIECES]
    order, counts, originals = [], {}, {}
    for s in raw:
        try:
            sh = shape(s)
        except ValueError as e:
            print(f"skipped: {s!r}: {e}", file=sys.stderr)
            continue
        if sh not in counts:
            order.append(sh)
            originals[sh] = s
        counts[sh] = counts.get(sh, 0) + 1
    schema = fixture_sql(order)
    lines, broken = [], 0
    for sh in order:
        try:
            result = expected(sh, schema)
        except sqlite3.Error as e:
            print(f"not a statement: {sh}\n   ({e})\n   {originals[sh]}", file=sys.stderr)
            broken += 1
            continue
        lines.append(f"{counts[sh]}\t{result}\t{sh}")
    (out_dir / "shapes.txt").write_text(
        "# occurrences\texpected on fixture.sql\tshape (generated by extract_shapes.py)\n" + "\n".join(lines) + "\n",
        encoding="utf-8")
    (out_dir / "fixture.sql").write_text(schema, encoding="utf-8")
    print(f"{len(raw)} statements, {len(order)} shapes, {broken} not statements", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1:])
