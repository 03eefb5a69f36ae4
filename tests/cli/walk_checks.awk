# Checks of the questions that every title of the installed books gives over many sheets (read
# by generate_every_title.sh). Input lines, separated by tabs:
#   Q book code quantity spcode sheet line   a line of a sheet of the title: heading or question
#   T book code moves skeleton text          a word problem line (LO1): the words of its worked
#                                            example "skeleton" at the positions "moves" fill the
#                                            "" places of "text"
# Lines of one title come together, the T lines first.
#
# Every question: not empty, no error mark, at least one answer field, answers a pupil can type,
# not twice on one sheet; each sheet holds the title's quantity of questions.
# Titles whose questions are worked out (G1n, G1, GD1, LO1) are recomputed here, independently of
# the program, with the usual rules (powers first, then x and :, then + and -): every statement
# must be true once its answers are filled in. The forms read:
#   relations     a + b = c,  a x b < c,  chains of =, < and >; "x" or "*" multiplies, ":" divides
#   fractions     "3/4" (one word), #DwF_ a \ b $ and drawings #DrawF_ ... $ ("<" ">" group, "\"
#                 a fraction bar)
#   mixed numbers "2 1/3" and drawn "<2<1>\<3>>"
#   units         a number followed by a unit (km, m, cm, ..., h, min, s, days, weeks, €,
#                 cents), and mixed quantities "3 m 25 cm", "8 h 45 min"; French and German names
#   percentages   "p % of n = r": words between two numbers multiply
#   remainders    "a : b = q R r" with 0 <= r < b ("reste", "Rest" for R)
#   rounding      "Round n to the nearest p: r" (three numbers, no sign): r is n rounded to p,
#                 where p may be a word (tenth, dizaine, Hunderter, ...)
#   powers        "7²", "2³" or "7 ^ 2"; square roots "sqrt(...)", "square root of n"
#   doubles       "Double n", "Half of n" (double, moitié, Doppelte, Hälfte)
#   sequences     four or more numbers and nothing else: a constant step
#   ordering      "58 47 63  47 < 58 < 63": the answers are the numbers shown, in order
#   number line   "Halfway between 30 and 50 is 40" (au milieu de, in der Mitte zwischen)
#   estimates     "398 + 204 is about 400 + 200 = 600": each rounded number is within half a
#                 place of its number ("fait environ", "ist ungefähr")
#   equations     "3x + 4 = 19 ; x = 5": x put back into the equation makes it true
#   GCD, LCM      "GCD of 12 and 18 = 6" (PGCD, ggT; LCM, PPCM, kgV)
#   yes or no     "Is 37 even or odd? odd", divisible, factor, multiple and prime questions with
#                 yes or no (oui, non; ja, nein), even or odd (pair, impair; gerade, ungerade)
# Words are left out. Also: comparisons (answers "<", "=", ">") never compare a thing with itself
# and no sign answers more than half of a title's comparisons; no word answers more than 60 % of
# a title's yes-or-no questions; remainders of 0 and numbers that are already round make at most
# a tenth of their title; a title of one times table (one common factor, the other factors up to
# 12) asks every fact from 1 to 10 of it, and a title of division facts every quotient from 1 to
# 10 of each of its divisors. The example of a worked-out title shows the form of its answers: a
# decimal comma, a minus sign, a unit where answers have them; where it asks for lowest terms,
# every fraction answered in two fields is in lowest terms.
BEGIN {
  FS = "\t"
  failures = 0
  split("km 1000 m 1 dm 0.1 cm 0.01 mm 0.001 " \
        "t 1000000 kg 1000 g 1 mg 0.001 " \
        "hl 100 l 1 dl 0.1 cl 0.01 ml 0.001 " \
        "km² 1000000 ha 10000 a 100 m² 1 dm² 0.01 cm² 0.0001 mm² 0.000001 " \
        "m³ 1000 dm³ 1 cm³ 0.001 mm³ 0.000001 " \
        "weeks 604800 week 604800 semaines 604800 semaine 604800 Wochen 604800 Woche 604800 " \
        "days 86400 day 86400 jours 86400 jour 86400 Tage 86400 Tag 86400 " \
        "h 3600 min 60 s 1 " \
        "€ 1 cents 0.01 centimes 0.01 Cent 0.01", u, " ")
  for (i = 1; (i + 1) in u; i += 2) unit[u[i]] = u[i + 1]
  split("´ Ä Ö Ü ß à â ä ç è é ê ë î ï ô ö ù û ü", typeableLetters, " ")
  # Places to round to, written as words (lower case, without a colon).
  split("tenth 0.1 hundredth 0.01 whole 1 " \
        "dizaine 10 centaine 100 millier 1000 dixième 0.1 centième 0.01 unité 1 " \
        "zehner 10 hunderter 100 tausender 1000 zehntausender 10000 hunderttausender 100000 " \
        "zehntel 0.1 hundertstel 0.01 ganze 1 million 1000000 millionen 1000000", u, " ")
  for (i = 1; (i + 1) in u; i += 2) roundWord[u[i]] = u[i + 1]
  split("double 2 doppelte 2 half 0.5 moitié 0.5 hälfte 0.5", u, " ")
  for (i = 1; (i + 1) in u; i += 2) timesWord[u[i]] = u[i + 1]
  split("yes Y oui Y ja Y no N non N nein N even E pair E gerade E odd O impair O ungerade O", u, " ")
  for (i = 1; (i + 1) in u; i += 2) wordClass[u[i]] = u[i + 1]
}

# A fault of one question (the first three of a title are shown) or of a whole title.
function fail(msg) {
  if (++titleFailures <= 3) print "FAIL: " book " " code ": " msg > "/dev/stderr"
  failures++
}
function failTitle(msg) {
  print "FAIL: " book " " code ": " msg > "/dev/stderr"
  failures++
}

function worked(mode) { return mode == "G1n" || mode == "G1" || mode == "GD1" || mode == "LO1" }

function trim(s) { sub(/^ +/, "", s); sub(/ +$/, "", s); return s }

# --- Answers --------------------------------------------------------------------------------------

# The contents of the answer fields of a line, in nAns / ans[1..].
function answers(line,    rest, k) {
  nAns = 0
  rest = line
  while (match(rest, /\{[^{}]*\}/)) {
    ans[++nAns] = trim(substr(rest, RSTART + 1, RLENGTH - 2))
    rest = substr(rest, RSTART + RLENGTH)
  }
  return nAns
}

function typeable(a,    k, plainA) {
  if (a in typeableAnswer) return typeableAnswer[a]
  plainA = a
  for (k in typeableLetters) gsub(typeableLetters[k], "", plainA)
  return typeableAnswer[a] = (plainA ~ /^[ '*+,.<=>`0-9A-Za-z-]*$/)
}

# --- Reading a statement --------------------------------------------------------------------------

# The statement as plain arithmetic: answers filled in, fractions and drawings as brackets, units
# as factors, words left out.
function plain(s,    at, len, inner, num, den, eq, whole, w, n, k, out, word, before, after,
               key, colon, group, dropped) {
  gsub(/[{}]/, " ", s)
  gsub(/sqrt|[Ss]quare root of|[Rr]acine carrée de|[Qq]uadratwurzel aus|[Ww]urzel aus/, " S ", s)
  gsub(/dizaine de milliers/, "10000", s); gsub(/centaine de milliers/, "100000", s)
  while (match(s, /#DwF_[^$]*\$/)) {
    inner = substr(s, RSTART + 5, RLENGTH - 6)
    num = inner; sub(/\\.*/, "", num)
    den = inner; sub(/^[^\\]*\\/, "", den)
    before = substr(s, 1, RSTART - 1)
    after = substr(s, RSTART + RLENGTH)
    if (match(before, /[0-9]+ *$/)) {
      # "2 #DwF_ 1 \ 5 $": a mixed number
      s = substr(before, 1, RSTART - 1) " (" substr(before, RSTART) " + ((" num ")/(" den "))) " after
    } else {
      s = before " ((" num ")/(" den ")) " after
    }
  }
  while (match(s, /#DrawF_[^$]*\$/)) {
    at = RSTART; len = RLENGTH
    inner = substr(s, at + 7, len - 8)
    eq = index(inner, "=") > 0
    gsub(/=/, "", inner)
    # "<2<1>\<3>>": a whole number before a group is a mixed number.
    while (match(inner, /< *[0-9]+ *</)) {
      whole = substr(inner, RSTART + 1, RLENGTH - 2)
      inner = substr(inner, 1, RSTART - 1) "(" whole "+(" substr(inner, RSTART + RLENGTH)
    }
    gsub(/</, "(", inner); gsub(/>/, ")", inner); gsub(/\\/, "/", inner)
    s = substr(s, 1, at - 1) " (" inner ") " (eq ? " = " : "") substr(s, at + len)
  }
  gsub(/#[A-Za-z0-9]*_[^$]*\$/, " ", s)
  gsub(/#[A-Za-z0-9]*\$/, " ", s)
  n = split(s, w, / +/)
  out = ""
  group = 0
  for (k = 1; k <= n; k++) {
    word = w[k]
    if (word == "") continue
    key = tolower(word)
    colon = sub(/:$/, "", key)
    sub(/^l'/, "", key)
    # "3 m 25 cm", "8 h 45 min": a mixed quantity is a sum in brackets
    if (!group && isNumber(word) && (w[k + 1] in unit) && isNumber(w[k + 2]) && (w[k + 3] in unit)) {
      out = out "( "
      group = 1
    }
    if (word in unit) {
      word = "* " unit[word]
      if (group && isNumber(w[k + 1]) && (w[k + 2] in unit)) word = word " +"
      else if (group) { word = word " )"; group = 0 }
    } else if (key in roundWord) {
      word = roundWord[key] (colon ? " /" : "")
    } else if (key in timesWord) {
      word = timesWord[key] " *"
    } else if (word == "x" || word == "X" || word == "×" || word == "·") {
      word = "*"
    } else if (word == "R" || word == "reste" || word == "Rest") {
      word = "R"
    } else if (word == "S") {
      word = "S"
    } else if (word == "%") {
      word = "/ 100"
    } else if (word ~ /^[0-9]+\/[0-9]+$/ && out ~ /(^| )[0-9]+ $/) {
      # "2 1/3": a mixed number
      sub(/[0-9]+ $/, "(& + " word ")", out)
      word = ""
    } else if (word ~ /^[0-9]+\/[0-9]+$/) {
      word = "( " word " )"
    } else if (word == ":" && dropped) {
      # the colon after a French instruction ("Du plus petit au plus grand :")
      word = ""
    } else if (word ~ /[A-Za-z\200-\377]/ && word !~ /[²³]$/) {
      word = ""
      dropped = 2
    }
    gsub(/²/, " ^ 2", word); gsub(/³/, " ^ 3", word)
    gsub(/×/, "*", word); gsub(/:/, "/", word); gsub(/÷/, "/", word)
    gsub(/\[/, "(", word); gsub(/\]/, ")", word)
    if (word != "") out = out word " "
    if (dropped) dropped--
  }
  return out
}

# Cuts the plain statement into tokens tok[1..nTok]: numbers (their values in val[]), and
# "+ - * / ^ ( ) = < > R".
function tokens(s,    i, c, n, numText) {
  nTok = 0
  n = length(s)
  for (i = 1; i <= n; i++) {
    c = substr(s, i, 1)
    if (c == " ") continue
    if (c ~ /[0-9]/) {
      numText = c
      while (i < n && substr(s, i + 1, 1) ~ /[0-9,.]/) numText = numText substr(s, ++i, 1)
      sub(/,/, ".", numText)
      if (numText ~ /,|\..*\./) return 0
      tok[++nTok] = "n"
      val[nTok] = numText + 0
    } else if (index("+-*/^()=<>RS", c)) {
      tok[++nTok] = c
    } else {
      return 0
    }
  }
  return 1
}

# Recursive descent over tok[from..to]: expression, term, factor, power, primary. The position
# is in pos; a fault sets bad.
function expression(to,    v) {
  v = term(to)
  while (pos <= to && (tok[pos] == "+" || tok[pos] == "-")) {
    if (tok[pos++] == "+") v += term(to); else v -= term(to)
  }
  return v
}
function term(to,    v, d) {
  v = unary(to)
  while (pos <= to && (tok[pos] == "*" || tok[pos] == "/" || tok[pos] == "n" || tok[pos] == "(")) {
    if (tok[pos] == "*") { pos++; v *= unary(to) }
    else if (tok[pos] == "/") {
      pos++; d = unary(to)
      if (d == 0) { bad = 1; return 0 }
      v /= d
    } else v *= unary(to)  # two numbers side by side: a word between them multiplies
  }
  return v
}
function unary(to) {
  if (pos <= to && tok[pos] == "-") { pos++; return -unary(to) }
  if (pos <= to && tok[pos] == "+") { pos++; return unary(to) }
  return power(to)
}
function power(to,    b, e) {
  b = primary(to)
  if (pos <= to && tok[pos] == "^") { pos++; e = unary(to); return b ^ e }
  return b
}
function primary(to,    v) {
  if (pos > to) { bad = 1; return 0 }
  if (tok[pos] == "n") return val[pos++]
  if (tok[pos] == "S") {
    pos++
    v = primary(to)
    if (v < 0) { bad = 1; return 0 }
    return sqrt(v)
  }
  if (tok[pos] == "(") {
    pos++
    v = expression(to)
    if (pos > to || tok[pos] != ")") { bad = 1; return 0 }
    pos++
    return v
  }
  bad = 1
  return 0
}
# The value of tok[from..to]; bad is set when it is not one whole expression.
function value(from, to,    v) {
  pos = from
  v = expression(to)
  if (pos != to + 1) bad = 1
  return v
}

function near(a, b,    m) {
  m = (a < 0 ? -a : a); if ((b < 0 ? -b : b) > m) m = (b < 0 ? -b : b); if (m < 1) m = 1
  return (a - b < 0 ? b - a : a - b) <= 1e-9 * m
}

function isNumber(word) { return word ~ /^-?[0-9]+(,[0-9]+)?$/ }

function gcd(a, b,    t) {
  while (b != 0) { t = a % b; a = b; b = t }
  return a
}

function isPrime(n,    d) {
  if (n < 2 || n != int(n)) return 0
  for (d = 2; d * d <= n; d++) if (n % d == 0) return 0
  return 1
}

# A place to round to: 10, 100, ... or 1, 0,1, 0,01, 0,001.
function powerOfTen(p) {
  if (near(p, 1) || near(p, 0.1) || near(p, 0.01) || near(p, 0.001)) return 1
  if (p < 10) return 0
  while (p >= 10 && p % 10 == 0) p /= 10
  return p == 1
}

# Checks one statement; returns "" when it is true, else what is wrong. Records what the title
# statistics need: the kind (relation, remainder, rounding), a zero remainder, an already round
# number, and for one-operation products and divisions the two factors in fac1, fac2.
function check(text,    s, i, j, k, from, v, rel, nRel, sides, a, b, q, r, n, p, signs, t) {
  kind = ""; fac1 = fac2 = ""
  t = text
  gsub(/[{}]/, "", t)
  if (match(t, / (is about|fait environ|ist ungefähr) /)) return estimate(t)
  if (match(t, / ; x = -?[0-9]+(,[0-9]+)? *$/)) return equation(t)
  if (t ~ /(^| )(GCD|PGCD|ggT|LCM|PPCM|kgV) /) return commonFactor(t)
  if (t ~ /[Hh]alfway between|au milieu de|[Ii]n der Mitte zwischen/) return midpoint(t)
  s = plain(text)
  if (!tokens(s)) return "cannot read: " s
  nRel = 0
  for (i = 1; i <= nTok; i++) if (tok[i] == "=" || tok[i] == "<" || tok[i] == ">") relAt[++nRel] = i
  for (i = 1; i <= nTok; i++) if (tok[i] == "R") break
  if (i <= nTok) {
    # a : b = q R r
    kind = "remainder"
    if (nRel != 1 || relAt[1] != 4 || nTok != 7 || tok[1] != "n" || tok[2] != "/" || tok[3] != "n" ||
        tok[5] != "n" || i != 6 || tok[7] != "n") return "cannot read a remainder: " s
    a = val[1]; b = val[3]; q = val[5]; r = val[7]
    zeroRemainder = (r == 0)
    if (a != b * q + r || r < 0 || r >= b) return "not true: " s
    return ""
  }
  if (nRel == 0) {
    # Round n to the nearest p: r
    kind = "rounding"
    n = p = r = ""
    k = 0
    for (i = 1; i <= nTok; i++) {
      if (tok[i] == "n") { if (++k == 1) n = val[i]; else if (k == 2) p = val[i]; else r = val[i] }
      else if (tok[i] != "/" && tok[i] != "*") return "cannot read: " s
    }
    if (k == nTok && k >= 4) return sequence(s)
    if (k != 3 || !powerOfTen(p)) return "cannot read: " s
    alreadyRound = (n == r)
    if (!near(r, int(n / p + 0.5 + 1e-9) * p)) return "not rounded right: " s
    return ""
  }
  if (nRel >= 2 && ordering(nRel)) return orderingVerdict(s, nRel)
  kind = "relation"
  from = 1
  for (j = 1; j <= nRel + 1; j++) {
    i = j <= nRel ? relAt[j] - 1 : nTok
    if (i < from) return "cannot read: " s
    bad = 0
    sides[j] = value(from, i)
    if (bad) return "cannot read: " s
    side[j] = ""
    for (k = from; k <= i; k++) side[j] = side[j] " " (tok[k] == "n" ? val[k] : tok[k])
    from = i + 2
  }
  for (j = 1; j <= nRel; j++) {
    rel = tok[relAt[j]]
    a = sides[j]; b = sides[j + 1]
    if (rel == "=" && !near(a, b)) return "not true: " s
    if (rel == "<" && !(a < b && !near(a, b))) return "not true: " s
    if (rel == ">" && !(a > b && !near(a, b))) return "not true: " s
    if (side[j] == side[j + 1]) return "compares a thing with itself: " s
  }
  if (nRel == 1 && nTok == 5 && tok[1] == "n" && tok[3] == "n" && tok[5] == "n" && relAt[1] == 4) {
    if (tok[2] == "*") { fac1 = val[1]; fac2 = val[3] }
    if (tok[2] == "/") { fac1 = val[3]; fac2 = val[5] }
  }
  return ""
}

# --- Other readings ---------------------------------------------------------------------------

# Four or more numbers and nothing else: counting on or back in a constant step.
function sequence(s,    i, step) {
  kind = "sequence"
  step = val[2] - val[1]
  if (near(step, 0)) return "a sequence without a step: " s
  for (i = 3; i <= nTok; i++) if (!near(val[i] - val[i - 1], step)) return "not one step: " s
  return ""
}

# "58 47 63 47 < 58 < 63": numbers shown, then all of them in a chain of "<" (the first answer
# ends the first side). The nRel relations are at relAt[], as check() found them.
function ordering(nRel,    i) {
  for (i = 1; i <= nRel; i++) if (tok[relAt[i]] != "<") return 0
  if (relAt[1] - 1 != nRel + 2) return 0
  for (i = 1; i < relAt[1]; i++) if (tok[i] != "n") return 0
  for (i = 1; i <= nRel; i++) {
    if (tok[relAt[i] + 1] != "n" || (i < nRel && relAt[i + 1] != relAt[i] + 2)) return 0
  }
  return relAt[nRel] + 1 == nTok
}
function orderingVerdict(s, nRel,    i, k, shown, used, found) {
  kind = "ordering"
  k = 0
  for (i = relAt[1] - 1; i <= nTok; i += 2) answer[++k] = val[i]
  for (i = 2; i <= k; i++) if (!(answer[i - 1] < answer[i])) return "not in order: " s
  for (i in used) delete used[i]
  for (shown = 1; shown <= k; shown++) {
    found = 0
    for (i = 1; i <= k && !found; i++) {
      if (!(i in used) && near(val[shown], answer[i])) { used[i] = 1; found = 1 }
    }
    if (!found) return "the answers are not the numbers shown: " s
  }
  return ""
}

# "a op b is about A op B = C": A op B = C is true, and A and B are a and b rounded.
function estimate(t,    left, right, msg, a, b, op, k, place) {
  left = substr(t, 1, RSTART - 1)
  right = substr(t, RSTART + RLENGTH)
  msg = check(right)
  if (msg != "") return msg
  if (nTok != 5 || tok[1] != "n" || tok[3] != "n" || tok[4] != "=") return "cannot read an estimate: " t
  A[1] = val[1]; A[2] = val[3]; op = tok[2]
  if (!tokens(plain(left)) || nTok != 3 || tok[1] != "n" || tok[3] != "n" || tok[2] != op) {
    return "cannot read an estimate: " t
  }
  a[1] = val[1]; a[2] = val[3]
  for (k = 1; k <= 2; k++) {
    place = 1
    while (A[k] != 0 && A[k] % (place * 10) == 0) place *= 10
    if (A[k] == 0 || (a[k] - A[k]) * 2 > place || (A[k] - a[k]) * 2 > place) {
      return "not a rounding of " a[k] ": " t
    }
  }
  kind = "estimate"
  return ""
}

# "3x + 4 = 19 ; x = 5": the solution put in for x (and for "3x", 3 times x) makes a true relation.
function equation(t,    x, eq, n, w, k, out) {
  x = substr(t, RSTART, RLENGTH)
  sub(/^ ; x = /, "", x); sub(/ *$/, "", x)
  eq = substr(t, 1, RSTART - 1)
  if (eq !~ /(^| |[0-9])x( |$)/) return "cannot read an equation: " t
  while (match(eq, /[0-9]x/)) eq = substr(eq, 1, RSTART) " * ( " x " ) " substr(eq, RSTART + 2)
  n = split(eq, w, / +/)
  out = ""
  for (k = 1; k <= n; k++) out = out (w[k] == "x" ? "( " x " )" : w[k]) " "
  if (check(out) != "" || kind != "relation") return "not true for x = " x ": " t
  kind = "equation"
  return ""
}

# "GCD of 12 and 18 = 6", "LCM of 4 and 6 = 12" and their French and German names.
function commonFactor(t,    n, w, k, v, g) {
  n = split(t, w, / +/)
  v = 0
  for (k = 1; k <= n; k++) if (isNumber(w[k])) num[++v] = w[k] + 0
  if (v != 3 || num[1] < 1 || num[2] < 1) return "cannot read: " t
  g = gcd(num[1], num[2])
  kind = "gcd"
  if (t ~ /(^| )(GCD|PGCD|ggT) /) return g == num[3] ? "" : "not the greatest common divisor: " t
  return num[1] * num[2] / g == num[3] ? "" : "not the least common multiple: " t
}

# "Halfway between 30 and 50 is 40": the number in the middle of the two.
function midpoint(t,    n, w, k, v) {
  n = split(t, w, / +/)
  v = 0
  for (k = 1; k <= n; k++) if (isNumber(w[k])) num[++v] = w[k] + 0
  kind = "midpoint"
  if (v != 3 || !(num[1] < num[3] && num[3] < num[2])) return "cannot read: " t
  return num[1] + num[2] == 2 * num[3] ? "" : "not halfway: " t
}

# A question answered by a word: even or odd, or yes or no to "divisible by", "a factor of",
# "a multiple of", "a prime number" (and their French and German forms). "" when it is right.
function wordAnswer(line, word,    t, n, w, k, v, truth, lower) {
  t = line
  gsub(/[{}]/, "", t)
  n = split(t, w, / +/)
  v = 0
  for (k = 1; k <= n; k++) {
    sub(/[?:]$/, "", w[k])
    if (isNumber(w[k])) num[++v] = w[k] + 0
  }
  lower = tolower(t)
  if (wordClass[word] == "E" || wordClass[word] == "O") {
    if (v != 1) return "cannot read: " t
    return (num[1] % 2 == 0) == (wordClass[word] == "E") ? "" : "not " word ": " t
  }
  if (lower ~ /prime|premier|primzahl/) {
    if (v != 1) return "cannot read: " t
    truth = isPrime(num[1])
  } else if (lower ~ /factor|diviseur|teiler/) {
    if (v != 2 || num[1] == 0) return "cannot read: " t
    truth = num[2] % num[1] == 0
  } else if (lower ~ /divisible|teilbar|multiple|vielfaches/) {
    if (v != 2 || num[2] == 0) return "cannot read: " t
    truth = num[1] % num[2] == 0
  } else {
    return "cannot read: " t
  }
  return truth == (wordClass[word] == "Y") ? "" : "the answer " word " is wrong: " t
}

# A statement, or a question answered by a word.
function verdict(text,    k, last) {
  k = split(text, lastWords, / +/)
  last = lastWords[k]
  gsub(/[{}]/, "", last)
  if ((tolower(last) in wordClass)) return wordAnswer(text, tolower(last))
  return check(text)
}

# --- Word problems ----------------------------------------------------------------------------

# The worked statement behind a word problem: the words filling the "" places of one of the
# title's lines, put back at their places in the line's worked example.
function wordProblem(q,    t, pattern, rest, i, k, n, w, sk, moves, out, nW) {
  for (t = 1; t <= nTemplates; t++) {
    pattern = templateText[t]
    rest = q
    nW = 0
    n = split(pattern, parts, /""/)
    if (substr(rest, 1, length(parts[1])) != parts[1]) continue
    rest = substr(rest, length(parts[1]) + 1)
    for (i = 2; i <= n; i++) {
      if (parts[i] == "") { w = rest; rest = "" }
      else {
        k = index(rest, parts[i])
        if (k == 0) break
        w = substr(rest, 1, k - 1); rest = substr(rest, k + length(parts[i]))
      }
      filled[++nW] = w
    }
    if (i <= n || rest != "") continue
    for (i in sk) delete sk[i]
    split(templateSkeleton[t], sk, / /)
    if (nW != split(templateMoves[t], moves, /;/)) continue
    for (i = 1; i <= nW; i++) sk[moves[i]] = filled[i]
    out = ""
    for (i = 1; i in sk; i++) out = out sk[i] " "
    return out
  }
  return ""
}

# --- Titles ---------------------------------------------------------------------------------------

function startTitle() {
  titleFailures = 0
  delete perSheet
  delete asked
  delete signCount
  nQuestions = 0
  remainders = zeroRemainders = roundings = alreadyRounds = 0
  nFacts = 0
  allFacts = 1
  decimalAnswers = negativeAnswers = unitQuestions = 0
  exampleText = ""
  delete wordCount
  wordAnswers = 0
  delete divFact
  delete divisors
  delete verdictOf
  allDivisions = 1
  nDivisions = 0
  titles++
}

function endTitle(    k, total, most) {
  if (book == "") return
  for (k in perSheet) {
    if (perSheet[k] != quantity) fail("sheet " k ": " perSheet[k] " questions of " quantity)
  }
  total = signCount["<"] + signCount["="] + signCount[">"]
  if (total > 0) {
    most = "<"
    if (signCount["="] > signCount[most]) most = "="
    if (signCount[">"] > signCount[most]) most = ">"
    if (signCount[most] * 2 > total) {
      failTitle(sprintf("the answer %s in %d of %d comparisons", most, signCount[most], total))
    }
  }
  if (remainders > 0 && zeroRemainders * 10 > remainders) {
    failTitle("a remainder of 0 in " zeroRemainders " of " remainders " divisions")
  }
  if (roundings > 0 && alreadyRounds * 10 > roundings) {
    failTitle(alreadyRounds " of " roundings " numbers to round are already round")
  }
  if (wordAnswers >= 20) {
    for (k in wordCount) {
      if (wordCount[k] * 10 > wordAnswers * 6) {
        failTitle(sprintf("the answer %s in %d of %d questions", k, wordCount[k], wordAnswers))
      }
    }
  }
  if (allFacts && nFacts > 0) timesTable()
  if (allDivisions && nDivisions > 0) divisionFacts()
  if (decimalAnswers > 0 && exampleText !~ /[0-9],[0-9]/) {
    failTitle("answers with a decimal comma, an example without: " exampleText)
  }
  if (negativeAnswers > 0 && exampleText !~ /-[0-9]/) {
    failTitle("negative answers, an example without: " exampleText)
  }
  if (unitQuestions > 0 && !hasUnit(exampleText)) {
    failTitle("answers in units, an example without: " exampleText)
  }
}

function hasUnit(text,    w, n, k) {
  n = split(text, w, / +/)
  for (k = 1; k <= n; k++) if (w[k] in unit) return 1
  return 0
}

# Products and divisions of one operation that share a factor k, their other factors at most 12,
# are the times table of k: every fact from 1 x k to 10 x k must come.
function timesTable(    k, i, f, other, isTable, seen) {
  for (k in candidate) delete candidate[k]
  candidate[factA[1]] = 1; candidate[factB[1]] = 1
  for (i = 2; i <= nFacts; i++) {
    for (k in candidate) if (k != factA[i] && k != factB[i]) delete candidate[k]
  }
  for (k in candidate) {
    isTable = 1
    for (f in seen) delete seen[f]
    for (i = 1; i <= nFacts && isTable; i++) {
      other = (factA[i] == k) ? factB[i] : factA[i]
      if (other > 12) isTable = 0
      seen[other] = 1
    }
    if (!isTable) continue
    tables++
    for (f = 1; f <= 10; f++) if (!(f in seen)) failTitle("the table of " k " never asks " f " x " k)
    return
  }
}

# A title of division facts "a : d = q" (the quotient asked) asks every quotient from 1 to 10 of
# each of its divisors up to 12.
function divisionFacts(    d, q) {
  for (d in divisors) {
    if (d + 0 > 12) continue
    for (q = 1; q <= 10; q++) if (!((d, q) in divFact)) failTitle("never asks " d * q " : " d)
  }
}

function question(line,    k, msg, statement, a, word, f, rest) {
  nQuestions++
  perSheet[sheet]++
  if (line ~ /Er:ExprEmpty|Error|^\*e/) { fail("sheet " sheet ": an error in: " line); return }
  if ((sheet SUBSEP line) in asked) fail("sheet " sheet ": asked twice: " line)
  asked[sheet, line] = 1
  if (!answers(line)) { fail("no answer field in: " line); return }
  for (k = 1; k <= nAns; k++) {
    a = ans[k]
    if (a == "") fail("an empty answer field in: " line)
    if (!typeable(a)) fail("an answer that cannot be typed: " a)
    if (a == "<" || a == "=" || a == ">") signCount[a]++
    else if (worked(mode) && (tolower(a) in wordClass) && nAns == 1) word = tolower(a)
    else if (worked(mode) && a !~ /^-?[0-9]+(,[0-9]+)?$/) {
      fail("an answer not written as a number: " a " in: " line)
    }
    if (a ~ /^-?[0-9]+,[0-9]+$/) decimalAnswers++
    if (a ~ /^-[0-9]/) negativeAnswers++
  }
  if (!worked(mode)) return
  if (word != "") {
    allFacts = allDivisions = 0
    wordAnswers++
    wordCount[word]++
    msg = wordAnswer(line, word)
    if (msg != "") fail(msg)
    return
  }
  if (exampleText ~ /lowest terms|simplest form|irréductible|gekürzt/) {
    rest = line
    while (match(rest, /\{[0-9]+\} \/ \{[0-9]+\}/)) {
      f = substr(rest, RSTART, RLENGTH)
      rest = substr(rest, RSTART + RLENGTH)
      gsub(/[{}]/, "", f)
      split(f, frac, / \/ /)
      if (gcd(frac[1] + 0, frac[2] + 0) != 1 || frac[2] + 0 == 1) fail("not in lowest terms: " line)
    }
  }
  if (mode == "G1n" && line ~ /^[0-9]+ : [0-9]+ = \{[0-9]+\} *$/) {
    split(line, frac, / +/)
    gsub(/[{}]/, "", frac[5])
    divFact[frac[3] + 0, frac[5] + 0] = 1
    divisors[frac[3] + 0] = 1
    nDivisions++
  } else {
    allDivisions = 0
  }
  if (mode != "LO1" && hasUnit(line)) unitQuestions++
  # A question asked again on another sheet has the verdict it had the first time.
  if (line in verdictOf) {
    split(verdictOf[line], cached, SUBSEP)
    msg = cached[1]; kind = cached[2]; zeroRemainder = cached[3]; alreadyRound = cached[4]
    fac1 = cached[5]; fac2 = cached[6]
  } else {
    statement = line
    if (mode == "LO1") {
      statement = wordProblem(line)
      if (statement == "") { fail("no line of the title reads: " line); return }
    }
    msg = verdict(statement)
    verdictOf[line] = msg SUBSEP kind SUBSEP zeroRemainder SUBSEP alreadyRound SUBSEP fac1 SUBSEP fac2
  }
  if (msg != "") { fail(msg "   (" line ")"); return }
  if (kind == "remainder") { remainders++; zeroRemainders += zeroRemainder }
  if (kind == "rounding") { roundings++; alreadyRounds += alreadyRound }
  if (fac1 == "") allFacts = 0
  else { factA[++nFacts] = fac1; factB[nFacts] = fac2 }
}

$1 == "T" {
  if ($2 != book || $3 != code) { endTitle(); book = $2; code = $3; nTemplates = 0; startTitle() }
  nTemplates++
  templateMoves[nTemplates] = $4; templateSkeleton[nTemplates] = $5; templateText[nTemplates] = $6
  next
}
$1 == "Q" {
  if ($2 != book || $3 != code) { endTitle(); book = $2; code = $3; nTemplates = 0; startTitle() }
  quantity = $4; mode = $5; sheet = $6
  line = $7
  for (i = 8; i <= NF; i++) line = line "\t" $i
  if (index(line, "#ChB$") == 1) {
    if (worked(mode) && sheet == 1) exampleText = substr(line, 6)
    if (worked(mode) && mode != "LO1" && sheet == 1) {
      msg = verdict(example(substr(line, 6)))
      if (msg != "") fail("the example " substr(line, 6) ": " msg)
    }
    next
  }
  if (line == "") { fail("sheet " sheet ": an empty question"); perSheet[sheet]++; next }
  question(line)
  next
}
END {
  endTitle()
  if (failures > 0) { print failures " problems" > "/dev/stderr"; exit 1 }
  print "checked " titles " titles, " tables + 0 " times tables"
}

# An example as a statement: an instruction before ":  " and a note in brackets at the end are
# left out.
function example(text,    k) {
  k = index(text, ":  ")
  if (k > 0) text = substr(text, k + 3)
  sub(/ *\([^()]*\) *$/, "", text)
  return text
}
