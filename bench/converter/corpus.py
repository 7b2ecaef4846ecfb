"""The benchmark's inputs: mixed text (Russian, French and German, English lines in
equal numbers, with typographic quotes and dashes) and plain ASCII text."""
import random

RUSSIAN = (
    "Съешь же ещё этих мягких французских булок, да выпей чаю. "
    "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства. "
    "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр! "
    "Эх, чужак, общий съём цен шляп (юфть) — вдрызг! "
    "Любя, съешь щипцы, — вздохнёт мэр, — кайф жгуч. "
    "Жёлтый ёж пьёт воду из ручья «у старой мельницы»… "
).split(". ")
EUROPEAN = (
    "Voix ambiguë d’un cœur qui, au zéphyr, préfère les jattes de kiwis. "
    "Le cœur déçu mais l’âme plutôt naïve, Louÿs rêva de crapaüter en canoë au delà des îles. "
    "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. "
    "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg. "
    "El pingüino Wenceslao hizo kilómetros bajo exhaustiva lluvia y frío, añoraba a su querido cachorro. "
    "Ça coûte 12 € — « hélas » dit-elle, “n’est-ce pas ?” "
).split(". ")
ENGLISH = (
    "The quick brown fox jumps over the lazy dog. "
    "Pack my box with five dozen liquor jugs. "
    "How vexingly quick daft zebras jump! "
    "Sphinx of black quartz, judge my vow. "
    "The five boxing wizards jump quickly; 42 of them were at 7:30 p.m. on 2024-05-01. "
    "Jackdaws love my big sphinx of quartz, said the keeper (twice). "
).split(". ")

MiB = 1024 * 1024


def _lines(seed, languages):
    rng = random.Random(seed)
    while True:
        sentences = rng.choice(languages)
        yield (" ".join(rng.choice(sentences).strip() + "." for _ in range(rng.randrange(2, 6))) + "\n").encode()


def block(seed, languages, size):
    """About size bytes of whole lines, so that blocks can follow one another."""
    out, total = [], 0
    for line in _lines(seed, languages):
        if total + len(line) > size:
            break
        out.append(line)
        total += len(line)
    return b"".join(out)


def write_text(path, size, languages, seed=1):
    """Exactly size bytes: a 4 MiB block of lines repeated, cut at the end."""
    piece = block(seed, languages, 4 * MiB)
    with open(path, "wb") as f:
        left = size
        while left > 0:
            f.write(piece[:left])
            left -= min(left, len(piece))


def write_mixed(path, size):
    write_text(path, size, [RUSSIAN, EUROPEAN, ENGLISH])


def write_ascii(path, size):
    write_text(path, size, [ENGLISH])
