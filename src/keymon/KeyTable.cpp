// The 106 key caps of the JIS keyboard view and the order of the read-out tests.
#include "KeyTable.h"

namespace qel {

namespace {

constexpr Block Main = Block::Main;
constexpr Block TenKey = Block::TenKey;
constexpr Align Centre = Align::Centre;
constexpr Align Left = Align::Left;
constexpr TestKind Held = TestKind::Held;
constexpr TestKind LockOn = TestKind::LockOn;
constexpr TestKind HeldInverted = TestKind::HeldInverted;
constexpr TestKind LockOnInverted = TestKind::LockOnInverted;

} // namespace

// Rows are stacked in this order, so Label0D lies above LabelZZ42_ and keeps its caption.
// Digit 0 has read-out texts of its own so that every digit key is named.
// clang-format off
constexpr std::array<KeyCap, kCapCount> kKeyCaps = {{
//   name                block    left  top   w    h    align    caption        shift  key    test             read-out          with Shift
    {"Label1B",          Main,    1,    1,    23,  20,  Centre,  "Esc",         "",    0x1B,  Held,            "esc (1B)",       ""},
    {"Label70",          Main,    25,   1,    21,  20,  Centre,  "F1",          "",    0x70,  Held,            "F1 (70)",        ""},
    {"Label71",          Main,    47,   1,    21,  20,  Centre,  "F2",          "",    0x71,  Held,            "F2 (71)",        ""},
    {"Label72",          Main,    69,   1,    21,  20,  Centre,  "F3",          "",    0x72,  Held,            "F3 (72)",        ""},
    {"Label73",          Main,    91,   1,    21,  20,  Centre,  "F4",          "",    0x73,  Held,            "F4 (73)",        ""},
    {"Label74",          Main,    113,  1,    21,  20,  Centre,  "F5",          "",    0x74,  Held,            "F5 (74)",        ""},
    {"Label75",          Main,    135,  1,    21,  20,  Centre,  "F6",          "",    0x75,  Held,            "F6 (75)",        ""},
    {"Label76",          Main,    157,  1,    21,  20,  Centre,  "F7",          "",    0x76,  Held,            "F7 (76)",        ""},
    {"Label77",          Main,    179,  1,    21,  20,  Centre,  "F8",          "",    0x77,  Held,            "F8 (77)",        ""},
    {"Label78",          Main,    201,  1,    21,  20,  Centre,  "F9",          "",    0x78,  Held,            "F9 (78)",        ""},
    {"Label79",          Main,    223,  1,    22,  20,  Centre,  "F10",         "",    0x79,  Held,            "F10 (79)",       ""},
    {"Label7A",          Main,    246,  1,    22,  20,  Centre,  "F11",         "",    0x7A,  Held,            "F11 (7A)",       ""},
    {"Label7B",          Main,    269,  1,    22,  20,  Centre,  "F12",         "",    0x7B,  Held,            "F12 (7B)",       ""},
    {"Label2c",          Main,    292,  1,    24,  20,  Centre,  "PrSc",        "",    0x2C,  Held,            "PrtSc(2C)",      ""},
    {"Label2d",          Main,    317,  1,    23,  20,  Centre,  "Ins",         "",    0x2D,  Held,            "Insert(2D)",     ""},
    {"Label2e",          Main,    341,  1,    23,  20,  Centre,  "Del",         "",    0x2E,  Held,            "Delete(2E)",     ""},
    {"LabelFullHalf",    Main,    1,    22,   44,  20,  Left,    " full half",  "",    0xF3,  HeldInverted,    "",               ""},
    {"Label31",          Main,    46,   22,   21,  20,  Centre,  "1",           "!",   0x31,  Held,            "1 (31)",         "! (31)"},
    {"Label32",          Main,    68,   22,   21,  20,  Centre,  "2",           "\"",  0x32,  Held,            "2 (32)",         "\" (32)"},
    {"Label33",          Main,    90,   22,   21,  20,  Centre,  "3",           "#",   0x33,  Held,            "3 (33)",         "# (33)"},
    {"Label34",          Main,    112,  22,   21,  20,  Centre,  "4",           "$",   0x34,  Held,            "4 (34)",         "$ (34)"},
    {"Label35",          Main,    134,  22,   21,  20,  Centre,  "5",           "%",   0x35,  Held,            "5 (35)",         "% (35)"},
    {"Label36",          Main,    156,  22,   21,  20,  Centre,  "6",           "&&",  0x36,  Held,            "6 (36)",         "&& (36)"},
    {"Label37",          Main,    178,  22,   21,  20,  Centre,  "7",           "'",   0x37,  Held,            "7 (37)",         "' (37)"},
    {"Label38",          Main,    200,  22,   21,  20,  Centre,  "8",           "(",   0x38,  Held,            "8 (38)",         "( (38)"},
    {"Label39",          Main,    222,  22,   21,  20,  Centre,  "9",           ")",   0x39,  Held,            "9 (39)",         ") (39)"},
    {"Label30",          Main,    244,  22,   21,  20,  Centre,  "0",           "0",   0x30,  Held,            "0 (30)",         "0 (30)"},
    {"LabelBD",          Main,    266,  22,   21,  20,  Centre,  "-",           "=",   0xBD,  Held,            "- (BD)",         "= (BD)"},
    {"LabelDE",          Main,    288,  22,   21,  20,  Centre,  "^",           "~",   0xDE,  Held,            "^ (DE)",         "~ (DE)"},
    {"LabelDC",          Main,    310,  22,   21,  20,  Centre,  "\\",          "|",   0xDC,  Held,            "\\ (DC)",        "| (DC)"},
    {"Label08",          Main,    332,  22,   32,  20,  Centre,  "bksp",        "",    0x08,  Held,            "bksp (08)",      ""},
    {"Label09",          Main,    1,    43,   49,  20,  Left,    " Tab",        "",    0x09,  Held,            "tab (09)",       ""},
    {"Label51",          Main,    51,   43,   22,  20,  Centre,  "q",           "Q",   0x51,  Held,            "q (51)",         "Q (51)"},
    {"Label57",          Main,    74,   43,   22,  20,  Centre,  "w",           "W",   0x57,  Held,            "w (57)",         "W (57)"},
    {"Label45",          Main,    97,   43,   22,  20,  Centre,  "e",           "E",   0x45,  Held,            "e (45)",         "E (45)"},
    {"Label52",          Main,    120,  43,   22,  20,  Centre,  "r",           "R",   0x52,  Held,            "r (52)",         "R (52)"},
    {"Label54",          Main,    143,  43,   22,  20,  Centre,  "t",           "T",   0x54,  Held,            "t (54)",         "T (54)"},
    {"Label59",          Main,    166,  43,   22,  20,  Centre,  "y",           "Y",   0x59,  Held,            "y (59)",         "Y (59)"},
    {"Label55",          Main,    189,  43,   22,  20,  Centre,  "u",           "U",   0x55,  Held,            "u (55)",         "U (55)"},
    {"Label49",          Main,    212,  43,   22,  20,  Centre,  "i",           "I",   0x49,  Held,            "i (49)",         "I (49)"},
    {"Label4F",          Main,    235,  43,   22,  20,  Centre,  "o",           "O",   0x4F,  Held,            "o (4F)",         "O (4F)"},
    {"Label50",          Main,    258,  43,   22,  20,  Centre,  "p",           "P",   0x50,  Held,            "p (50)",         "P (50)"},
    {"LabelC0",          Main,    281,  43,   22,  20,  Centre,  "@",           "`",   0xC0,  Held,            "@ (C0)",         "` (C0)"},
    {"LabelDB",          Main,    304,  43,   22,  20,  Centre,  "[",           "{",   0xDB,  Held,            "[ (DB)",         "{ (DB)"},
    {"LabelZZ42_",       Main,    327,  43,   37,  20,  Centre,  "",            "",    0x0D,  Held,            "",               ""},
    {"Label0D",          Main,    336,  43,   28,  41,  Centre,  "Enter",       "",    0x0D,  Held,            "Enter (0D)",     ""},
    {"LabelF0",          Main,    1,    64,   58,  20,  Left,    " Caps Lock",  "",    0xF0,  LockOnInverted,  "capslock (F0)",  ""},
    {"Label41",          Main,    60,   64,   22,  20,  Centre,  "a",           "A",   0x41,  Held,            "a (41)",         "A (41)"},
    {"Label53",          Main,    83,   64,   22,  20,  Centre,  "s",           "S",   0x53,  Held,            "s (53)",         "S (53)"},
    {"Label44",          Main,    106,  64,   22,  20,  Centre,  "d",           "D",   0x44,  Held,            "d (44)",         "D (44)"},
    {"Label46",          Main,    129,  64,   22,  20,  Centre,  "f",           "F",   0x46,  Held,            "f (46)",         "F (46)"},
    {"Label47",          Main,    152,  64,   22,  20,  Centre,  "g",           "G",   0x47,  Held,            "g (47)",         "G (47)"},
    {"Label48",          Main,    175,  64,   22,  20,  Centre,  "h",           "H",   0x48,  Held,            "h (48)",         "H (48)"},
    {"Label4A",          Main,    198,  64,   22,  20,  Centre,  "j",           "J",   0x4A,  Held,            "j (4A)",         "J (4A)"},
    {"Label4B",          Main,    221,  64,   22,  20,  Centre,  "k",           "K",   0x4B,  Held,            "k (4B)",         "K (4B)"},
    {"Label4C",          Main,    244,  64,   22,  20,  Centre,  "l",           "L",   0x4C,  Held,            "l (4C)",         "L (4C)"},
    {"LabelBB",          Main,    267,  64,   22,  20,  Centre,  ";",           "+",   0xBB,  Held,            "; (BB)",         "+ (BB)"},
    {"LabelBA",          Main,    290,  64,   22,  20,  Centre,  ":",           "*",   0xBA,  Held,            ": (BA)",         "* (BA)"},
    {"LabelDD",          Main,    313,  64,   22,  20,  Centre,  "]",           "}",   0xDD,  Held,            "] (DD)",         "} (DD)"},
    {"Label10",          Main,    1,    85,   64,  20,  Left,    " Shift",      "",    0x10,  Held,            "shift (10)",     ""},
    {"Label5A",          Main,    66,   85,   22,  20,  Centre,  "z",           "Z",   0x5A,  Held,            "z (5A)",         "Z (5A)"},
    {"Label58",          Main,    89,   85,   22,  20,  Centre,  "x",           "X",   0x58,  Held,            "x (58)",         "X (58)"},
    {"Label43",          Main,    112,  85,   22,  20,  Centre,  "c",           "C",   0x43,  Held,            "c (43)",         "C (43)"},
    {"Label56",          Main,    135,  85,   22,  20,  Centre,  "v",           "V",   0x56,  Held,            "v (56)",         "V (56)"},
    {"Label42",          Main,    158,  85,   22,  20,  Centre,  "b",           "B",   0x42,  Held,            "b (42)",         "B (42)"},
    {"Label4E",          Main,    181,  85,   22,  20,  Centre,  "n",           "N",   0x4E,  Held,            "n (4E)",         "N (4E)"},
    {"Label4D",          Main,    204,  85,   22,  20,  Centre,  "m",           "M",   0x4D,  Held,            "m (4D)",         "M (4D)"},
    {"LabelBC",          Main,    227,  85,   22,  20,  Centre,  ",",           "<",   0xBC,  Held,            ", (BC)",         "< (BC)"},
    {"LabelBE",          Main,    250,  85,   22,  20,  Centre,  ".",           ">",   0xBE,  Held,            ". (BE)",         "> (BE)"},
    {"LabelBF",          Main,    273,  85,   22,  20,  Centre,  "/",           "?",   0xBF,  Held,            "/ (BF)",         "? (BF)"},
    {"LabelE2",          Main,    296,  85,   22,  20,  Centre,  "\\",          "_",   0xE2,  Held,            "\\ (E2)",        "_ (E2)"},
    {"Label26",          Main,    319,  85,   22,  20,  Centre,  "↑",           "",    0x26,  Held,            "↑ (26)",         ""},
    {"LabelRightShift",  Main,    342,  85,   22,  20,  Centre,  "Shift",       "",    0x10,  Held,            "",               ""},
    {"Label11",          Main,    1,    106,  51,  20,  Left,    " Ctrl",       "",    0x11,  Held,            "ctrl (11)",      ""},
    {"Label5B",          Main,    53,   106,  24,  20,  Centre,  "win",         "",    0x5B,  Held,            "win (5B)",       ""},
    {"Label12",          Main,    78,   106,  22,  20,  Centre,  "Alt",         "",    0x12,  Held,            "alt (12)",       ""},
    {"Label1D",          Main,    101,  106,  22,  20,  Centre,  "Hen",         "",    0x1D,  Held,            "muHen (1D)",     ""},
    {"Label20",          Main,    124,  106,  72,  20,  Centre,  "",            "",    0x20,  Held,            "space (20)",     ""},
    {"Label1C",          Main,    197,  106,  24,  20,  Centre,  "hen",         "",    0x1C,  Held,            "hen (1C)",       ""},
    {"LabelF2",          Main,    222,  106,  27,  20,  Centre,  "kana",        "",    0xF2,  LockOn,          "",               ""},
    {"Label5D",          Main,    250,  106,  21,  20,  Centre,  "П",           "",    0x5D,  Held,            "menu (5D)",      ""},
    {"LabelRightCtrl",   Main,    272,  106,  23,  20,  Centre,  "Ctrl",        "",    0x11,  Held,            "",               ""},
    {"Label25",          Main,    296,  106,  22,  20,  Centre,  "←",           "",    0x25,  Held,            "← (25)",         ""},
    {"Label28",          Main,    319,  106,  22,  20,  Centre,  "↓",           "",    0x28,  Held,            "↓ (28)",         ""},
    {"Label27",          Main,    342,  106,  22,  20,  Centre,  "→",           "",    0x27,  Held,            "→ (27)",         ""},
    {"Label90",          TenKey,  -5,   0,    68,  20,  Centre,  "Num Lk",      "",    0x90,  LockOn,          "NumLK(90)",      ""},
    {"Label6d",          TenKey,  64,   0,    32,  20,  Centre,  "-",           "",    0x6D,  Held,            "TK - (6D)",      ""},
    {"Label6a",          TenKey,  0,    21,   31,  20,  Centre,  "*",           "",    0x6A,  Held,            "TK * (6A)",      ""},
    {"Label6f",          TenKey,  32,   21,   31,  20,  Centre,  "/",           "",    0x6F,  Held,            "TK / (6F)",      ""},
    {"Label6b",          TenKey,  64,   21,   32,  20,  Centre,  "+",           "",    0x6B,  Held,            "TK + (6B)",      ""},
    {"Label21",          TenKey,  0,    42,   33,  20,  Centre,  "PgUp",        "",    0x21,  Held,            "PgUp (21)",      ""},
    {"Label67",          TenKey,  34,   42,   20,  20,  Centre,  "7",           "",    0x67,  Held,            "TK 7 (67)",      ""},
    {"Label68",          TenKey,  55,   42,   20,  20,  Centre,  "8",           "",    0x68,  Held,            "TK 8 (68)",      ""},
    {"Label69",          TenKey,  76,   42,   20,  20,  Centre,  "9",           "",    0x69,  Held,            "TK 9 (69)",      ""},
    {"Label22",          TenKey,  0,    63,   33,  20,  Centre,  "PgDn",        "",    0x22,  Held,            "PgDn (22)",      ""},
    {"Label64",          TenKey,  34,   63,   20,  20,  Centre,  "4",           "",    0x64,  Held,            "TK 4 (64)",      ""},
    {"Label65",          TenKey,  55,   63,   20,  20,  Centre,  "5",           "",    0x65,  Held,            "TK 5 (65)",      ""},
    {"Label66",          TenKey,  76,   63,   20,  20,  Centre,  "6",           "",    0x66,  Held,            "TK 6 (66)",      ""},
    {"Label23",          TenKey,  0,    84,   33,  20,  Centre,  "End",         "",    0x23,  Held,            "End (23)",       ""},
    {"Label61",          TenKey,  34,   84,   20,  20,  Centre,  "1",           "",    0x61,  Held,            "TK 1 (61)",      ""},
    {"Label62",          TenKey,  55,   84,   20,  20,  Centre,  "2",           "",    0x62,  Held,            "TK 2 (62)",      ""},
    {"Label63",          TenKey,  76,   84,   20,  20,  Centre,  "3",           "",    0x63,  Held,            "TK 3 (63)",      ""},
    {"Label24",          TenKey,  0,    105,  33,  20,  Centre,  "Home",        "",    0x24,  Held,            "Home (24)",      ""},
    {"Label60",          TenKey,  34,   105,  20,  20,  Centre,  "0",           "",    0x60,  Held,            "TK 0 (60)",      ""},
    {"Label6e",          TenKey,  55,   105,  19,  20,  Centre,  ".",           "",    0x6E,  Held,            "TK . (6E)",      ""},
    {"Label0dd",         TenKey,  75,   105,  21,  20,  Centre,  "Ent",         "",    0x0D,  Held,            "",               ""},
}};
// clang-format on

namespace {

struct Test {
    KeyCode key;
    Counts when;
};

// The read-out list: the last entry that holds in a refresh decides the text.
// clang-format off
constexpr std::array<Test, kReadoutCount> kReadoutOrder = {{
    {0x7B, Counts::Held}, {0x7A, Counts::Held}, {0x79, Counts::Held}, {0x78, Counts::Held},
    {0x77, Counts::Held}, {0x76, Counts::Held}, {0x75, Counts::Held}, {0x74, Counts::Held},
    {0x73, Counts::Held}, {0x72, Counts::Held}, {0x71, Counts::Held}, {0x70, Counts::Held},
    {0xF0, Counts::ValuePositive},
    {0x1B, Counts::Held}, {0x1C, Counts::Held}, {0x1D, Counts::Held}, {0x20, Counts::Held},
    {0x21, Counts::Held}, {0x22, Counts::Held}, {0x23, Counts::Held}, {0x24, Counts::Held},
    {0x25, Counts::Held}, {0x26, Counts::Held}, {0x27, Counts::Held}, {0x28, Counts::Held},
    {0x2E, Counts::Held}, {0x2D, Counts::Held}, {0x2C, Counts::Held}, {0x5B, Counts::Held},
    {0x5D, Counts::Held}, {0x08, Counts::Held}, {0x09, Counts::Held},
    {0x11, Counts::GoesDown}, {0x12, Counts::Held}, {0x10, Counts::GoesDown},
    {0xBA, Counts::Held}, {0xBB, Counts::Held}, {0xBC, Counts::Held}, {0xBD, Counts::Held},
    {0xBE, Counts::Held}, {0xBF, Counts::Held}, {0xC0, Counts::Held}, {0xDB, Counts::Held},
    {0xDC, Counts::Held}, {0xDD, Counts::Held}, {0xDE, Counts::Held}, {0xE2, Counts::Held},
    {0x41, Counts::Held}, {0x42, Counts::Held}, {0x43, Counts::Held}, {0x44, Counts::Held},
    {0x45, Counts::Held}, {0x46, Counts::Held}, {0x47, Counts::Held}, {0x48, Counts::Held},
    {0x49, Counts::Held}, {0x4A, Counts::Held}, {0x4B, Counts::Held}, {0x4C, Counts::Held},
    {0x4D, Counts::Held}, {0x4E, Counts::Held}, {0x4F, Counts::Held}, {0x50, Counts::Held},
    {0x51, Counts::Held}, {0x52, Counts::Held}, {0x53, Counts::Held}, {0x54, Counts::Held},
    {0x55, Counts::Held}, {0x56, Counts::Held}, {0x57, Counts::Held}, {0x58, Counts::Held},
    {0x59, Counts::Held}, {0x5A, Counts::Held},
    {0x30, Counts::Held},
    {0x39, Counts::Held}, {0x38, Counts::Held}, {0x37, Counts::Held}, {0x36, Counts::Held},
    {0x35, Counts::Held}, {0x34, Counts::Held}, {0x33, Counts::Held}, {0x32, Counts::Held},
    {0x31, Counts::Held},
    {0x60, Counts::Held}, {0x61, Counts::Held}, {0x62, Counts::Held}, {0x63, Counts::Held},
    {0x64, Counts::Held}, {0x65, Counts::Held}, {0x66, Counts::Held}, {0x67, Counts::Held},
    {0x68, Counts::Held}, {0x69, Counts::Held}, {0x6A, Counts::Held}, {0x6B, Counts::Held},
    {0x6D, Counts::Held}, {0x6E, Counts::Held}, {0x6F, Counts::Held},
    {0x0D, Counts::Held}, {0x90, Counts::Held},
}};
// clang-format on

// Texts live once, in the cap rows; the list only fixes the order and the condition.
constexpr ReadoutEntry resolve(Test test)
{
    for (const KeyCap& cap : kKeyCaps) {
        if (cap.key == test.key && !cap.readout.empty()) {
            return {test.key, test.when, cap.readout,
                    cap.shiftReadout.empty() ? cap.readout : cap.shiftReadout};
        }
    }
    throw "read-out entry without a text"; // a compile error in a constant expression
}

constexpr std::array<ReadoutEntry, kReadoutCount> buildReadoutList()
{
    std::array<ReadoutEntry, kReadoutCount> list{};
    for (std::size_t i = 0; i < kReadoutCount; ++i) {
        list[i] = resolve(kReadoutOrder[i]);
    }
    return list;
}

} // namespace

constexpr std::array<ReadoutEntry, kReadoutCount> kReadoutList = buildReadoutList();

std::size_t capIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kCapCount; ++i) {
        if (kKeyCaps[i].name == name) {
            return i;
        }
    }
    return kCapCount;
}

} // namespace qel
