#!/usr/bin/env python3
"""Deterministic generator of synthetic bank statement files.

Writes N transactions of one checking account as

  ofx  OFX 1.x SGML (OFXHEADER:100 / DATA:OFXSGML / VERSION:102): simple
       elements have no closing tag, aggregates (<STMTTRN>...</STMTTRN>) do;
  ofxxml  OFX 2.x XML (<?xml ...?> and <?OFX OFXHEADER="200" ...?>): every
       element is closed (<TRNAMT>-12.34</TRNAMT>), one element per line;
  qif  Quicken Interchange Format, !Type:Bank, US dates (D12/31/2008);
  csv  header Date,Description,Amount,Reference (RFC 4180 quoting).

The same --seed and --count give byte-identical output for every format, and
the three formats carry the same transactions (date, payee, memo, amount,
reference), so a reader's results can be compared across formats.  Only the
Python standard library is used; random.Random(seed) is the only source of
randomness, so output does not depend on the clock, locale or environment.

Examples:
  gen_statements.py --format ofx --count 10000 --seed 1 --output s10k.ofx
  gen_statements.py -f csv -n 1000000 -o s1m.csv
  gen_statements.py -f ofxxml -n 10000 -o s10k-xml.ofx
"""

import argparse
import datetime
import random
import sys

# Fictitious payees (at most 32 characters: the OFX 1.x limit for <NAME>).
# One contains '&' (escaped as &amp; in OFX) and one a comma (quoted in CSV).
PAYEES_DEBIT = [
    "Northside Grocery", "Maple Street Market", "Corner Shop, Main St",
    "Green Valley Farm Stand", "City Transit Authority", "Fuel Stop 214",
    "Riverside Pharmacy", "Bright Power & Light", "Aqua Water Utility",
    "Netline Broadband", "Pocket Mobile", "Harbor Insurance Co",
    "Oak Lane Dental", "Family Clinic East", "Bookworm Books",
    "Pixel Electronics", "Home Hardware Depot", "Sunrise Bakery",
    "Blue Door Cafe", "Golden Noodle House", "Pizza Corner 7",
    "Cinema Paradiso Plaza", "Fit Life Gym", "Paws Pet Supplies",
    "Little Steps Daycare", "County Tax Office", "Parking Meter Svc",
    "Thrift & Save", "Garden Center North", "Streamflix Subscr",
    "Laundry Express", "Hilltop Hair Studio", "Metro Rail Pass",
    "Cloud Storage Plus", "Office Supply Hub", "Charity Food Bank",
]
PAYEES_CREDIT = [
    "Acme Widgets Payroll", "Interest Payment", "Tax Refund Treasury",
    "Transfer from Savings", "Cash Deposit", "Refund Pixel Electronics",
    "Dividend Payment", "Side Job Invoice 12",
]
MEMO_TEMPLATES = [
    "CARD {card} PURCHASE {dd}/{mm}", "POS {card} {city}", "ONLINE PAYMENT REF {ref}",
    "DIRECT DEBIT {ref}", "STANDING ORDER {ref}", "CONTACTLESS {card}",
    "ATM WITHDRAWAL {city}", "BILL PAYMENT {ref}", "",
]
CITIES = ["SPRINGFIELD", "RIVERTON", "LAKEVIEW", "FAIRVIEW", "OAKDALE", "MILLTOWN"]

CREDIT_SHARE = 0.12          # fraction of transactions that are credits
CHECK_SHARE = 0.03           # fraction of debits paid by check


def add_years(d, years):
    try:
        return d.replace(year=d.year + years)
    except ValueError:          # 29 February into a non-leap year
        return d.replace(year=d.year + years, day=28)


def make_transactions(count, seed, start, years):
    """Return a list of dicts sorted by date; deterministic in (count, seed, start, years)."""
    rng = random.Random(seed)
    end = add_years(start, years)
    span = (end - start).days
    offsets = sorted(rng.randrange(span) for _ in range(count))
    card = "%04d" % rng.randrange(10000)
    check_no = 1000
    out = []
    for i, off in enumerate(offsets):
        d = start + datetime.timedelta(days=off)
        if rng.random() < CREDIT_SHARE:
            payee = rng.choice(PAYEES_CREDIT)
            cents = int(round(rng.lognormvariate(6.5, 1.0) * 100))
            trntype = "INT" if payee.startswith(("Interest", "Dividend")) else (
                "DEP" if payee.startswith("Cash") else "CREDIT")
            memo = "" if rng.random() < 0.5 else "CREDIT REF %06d" % rng.randrange(10 ** 6)
            checknum = None
        else:
            payee = rng.choice(PAYEES_DEBIT)
            cents = -max(1, min(int(round(rng.lognormvariate(3.3, 1.1) * 100)), 500000))
            if rng.random() < CHECK_SHARE:
                trntype, checknum, memo = "CHECK", str(check_no), "CHECK %d" % check_no
                check_no += 1
            else:
                checknum = None
                trntype = rng.choice(("DEBIT", "POS", "POS", "DIRECTDEBIT", "ATM", "FEE"))
                memo = rng.choice(MEMO_TEMPLATES).format(
                    card=card, dd="%02d" % d.day, mm="%02d" % d.month,
                    ref="%08d" % rng.randrange(10 ** 8), city=rng.choice(CITIES))
        out.append({
            "date": d, "payee": payee, "memo": memo, "cents": cents,
            "trntype": trntype, "checknum": checknum,
            # FITID / reference: unique within the file, stable for a given seed.
            "fitid": "%s%08d" % (d.strftime("%Y%m%d"), i + 1),
        })
    return out


def money(cents):
    sign = "-" if cents < 0 else ""
    q, r = divmod(abs(cents), 100)
    return "%s%d.%02d" % (sign, q, r)


def sgml_text(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def ofx_body(txns, seed, start, years):
    """The OFX document from <OFX> on as (tag, value) items: value None opens
    an aggregate, "/" closes one, any other text is a simple element."""
    rng = random.Random(seed + 1)
    acct = "%010d" % rng.randrange(10 ** 10)
    dtstart = start.strftime("%Y%m%d")
    dtend = add_years(start, years).strftime("%Y%m%d")
    balance = 250000 + sum(t["cents"] for t in txns)
    head = [
        ("OFX", None), ("SIGNONMSGSRSV1", None), ("SONRS", None),
        ("STATUS", None), ("CODE", "0"), ("SEVERITY", "INFO"), ("STATUS", "/"),
        ("DTSERVER", "%s120000[-5:EST]" % dtend), ("LANGUAGE", "ENG"), ("SONRS", "/"),
        ("SIGNONMSGSRSV1", "/"), ("BANKMSGSRSV1", None), ("STMTTRNRS", None), ("TRNUID", "1"),
        ("STATUS", None), ("CODE", "0"), ("SEVERITY", "INFO"), ("STATUS", "/"), ("STMTRS", None),
        ("CURDEF", "USD"), ("BANKACCTFROM", None), ("BANKID", "121000358"),
        ("ACCTID", acct), ("ACCTTYPE", "CHECKING"), ("BANKACCTFROM", "/"),
        ("BANKTRANLIST", None), ("DTSTART", "%s120000[-5:EST]" % dtstart),
        ("DTEND", "%s120000[-5:EST]" % dtend),
    ]
    tail = [
        ("BANKTRANLIST", "/"), ("LEDGERBAL", None), ("BALAMT", money(balance)),
        ("DTASOF", "%s120000[-5:EST]" % dtend), ("LEDGERBAL", "/"), ("STMTRS", "/"),
        ("STMTTRNRS", "/"), ("BANKMSGSRSV1", "/"), ("OFX", "/"),
    ]

    def records():
        for t in txns:
            rec = [("STMTTRN", None), ("TRNTYPE", t["trntype"]),
                   ("DTPOSTED", "%s120000[-5:EST]" % t["date"].strftime("%Y%m%d")),
                   ("TRNAMT", money(t["cents"])), ("FITID", t["fitid"])]
            if t["checknum"]:
                rec.append(("CHECKNUM", t["checknum"]))
            rec.append(("NAME", sgml_text(t["payee"])))
            if t["memo"]:
                rec.append(("MEMO", sgml_text(t["memo"])))
            rec.append(("STMTTRN", "/"))
            yield rec
    return head, records(), tail


def write_ofx_items(head, records, tail, out, nl, closed):
    def text(item):
        tag, value = item
        if value is None:
            return "<%s>" % tag
        if value == "/":
            return "</%s>" % tag
        return "<%s>%s</%s>" % (tag, value, tag) if closed else "<%s>%s" % (tag, value)
    out.write(nl.join(text(i) for i in head) + nl)
    buf = []
    for rec in records:
        buf.append(nl.join(text(i) for i in rec))
        if len(buf) >= 4096:
            out.write(nl.join(buf) + nl)
            buf = []
    if buf:
        out.write(nl.join(buf) + nl)
    out.write(nl.join(text(i) for i in tail) + nl)


def write_ofx(txns, out, nl, seed, start, years):
    out.write(nl.join([
        "OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE",
        "ENCODING:USASCII", "CHARSET:1252", "COMPRESSION:NONE",
        "OLDFILEUID:NONE", "NEWFILEUID:NONE", ""]) + nl)
    write_ofx_items(*ofx_body(txns, seed, start, years), out, nl, closed=False)


def write_ofx_xml(txns, out, nl, seed, start, years):
    out.write('<?xml version="1.0" encoding="US-ASCII" standalone="no"?>' + nl)
    out.write('<?OFX OFXHEADER="200" VERSION="211" SECURITY="NONE" OLDFILEUID="NONE" '
              'NEWFILEUID="NONE"?>' + nl)
    write_ofx_items(*ofx_body(txns, seed, start, years), out, nl, closed=True)


def write_qif(txns, out, nl):
    out.write("!Type:Bank" + nl)
    buf = []
    for t in txns:
        d = t["date"]
        rec = ["D%02d/%02d/%04d" % (d.month, d.day, d.year), "T" + money(t["cents"])]
        if t["checknum"]:
            rec.append("N" + t["checknum"])
        rec.append("P" + t["payee"])
        if t["memo"]:
            rec.append("M" + t["memo"])
        rec.append("^")
        buf.append(nl.join(rec))
        if len(buf) >= 4096:
            out.write(nl.join(buf) + nl)
            buf = []
    if buf:
        out.write(nl.join(buf) + nl)


def csv_field(s):
    if any(c in s for c in ',"\r\n'):
        return '"' + s.replace('"', '""') + '"'
    return s


DATE_STYLES = {"iso": "%Y-%m-%d", "us": "%m/%d/%Y", "eu": "%d/%m/%Y"}


def write_csv(txns, out, nl, date_style):
    fmt = DATE_STYLES[date_style]
    out.write("Date,Description,Amount,Reference" + nl)
    buf = []
    for t in txns:
        buf.append(",".join((t["date"].strftime(fmt), csv_field(t["payee"]),
                             money(t["cents"]), t["fitid"])))
        if len(buf) >= 8192:
            out.write(nl.join(buf) + nl)
            buf = []
    if buf:
        out.write(nl.join(buf) + nl)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog=__doc__.split("\n", 1)[1])
    p.add_argument("-f", "--format", required=True, choices=("ofx", "ofxxml", "qif", "csv"))
    p.add_argument("-n", "--count", required=True, type=int, help="number of transactions")
    p.add_argument("-s", "--seed", type=int, default=1, help="random seed (default 1)")
    p.add_argument("-o", "--output", default="-", help="output file, '-' for stdout (default)")
    p.add_argument("--start", default="2005-01-01",
                   help="first possible date, YYYY-MM-DD (default 2005-01-01)")
    p.add_argument("--years", type=int, default=20,
                   help="span of dates in years (default 20)")
    p.add_argument("--newline", choices=("lf", "crlf"), default="lf",
                   help="line ending (default lf)")
    p.add_argument("--csv-date", choices=sorted(DATE_STYLES), default="iso",
                   help="CSV date style: iso YYYY-MM-DD, us MM/DD/YYYY, eu DD/MM/YYYY (default iso)")
    a = p.parse_args(argv)
    if a.count < 0:
        p.error("--count must be >= 0")
    start = datetime.date.fromisoformat(a.start)
    nl = "\r\n" if a.newline == "crlf" else "\n"
    txns = make_transactions(a.count, a.seed, start, a.years)
    # newline="" so that the line endings written are exactly nl on every platform.
    out = (open(sys.stdout.fileno(), "w", encoding="ascii", newline="", closefd=False)
           if a.output == "-" else open(a.output, "w", encoding="ascii", newline=""))
    with out:
        if a.format == "ofx":
            write_ofx(txns, out, nl, a.seed, start, a.years)
        elif a.format == "ofxxml":
            write_ofx_xml(txns, out, nl, a.seed, start, a.years)
        elif a.format == "qif":
            write_qif(txns, out, nl)
        else:
            write_csv(txns, out, nl, a.csv_date)
    return 0


if __name__ == "__main__":
    sys.exit(main())
