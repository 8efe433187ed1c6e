// The 106 key caps of the JIS keyboard view and the order of the read-out tests.
#include "KeyTable.h"

namespace qel {

namespace {

// Short local names for the enum values, used by the rows of the cap tables and the read-out order
// below. They sit in an unnamed namespace, so they are seen only in this file.
constexpr Block Main = Block::Main;
// TenKey rows measure from the ten-key panel, not the main block: their left and top start again
// near zero, and cap90 even starts at -5. Moving a cap between blocks means rewriting its
// coordinates.
constexpr Block TenKey = Block::TenKey;
// Mouse is used only by kMouseCaps. Those rows are never searched by resolve or capIndex, which
// walk kKeyCaps alone.
constexpr Block Mouse = Block::Mouse;
// Left-aligned captions carry their own leading space in the table, as in " Tab" and " Caps Lock",
// while Centre captions have none.
constexpr Align Centre = Align::Centre;
constexpr Align Left = Align::Left;
// Held is the test of almost every cap. The other three appear only on single rows or pairs:
// LockOn on kana and Num Lk, HeldInverted on full/half, and LockOnInverted on Caps Lock.
constexpr TestKind Held = TestKind::Held;
constexpr TestKind LockOn = TestKind::LockOn;
constexpr TestKind HeldInverted = TestKind::HeldInverted;
constexpr TestKind LockOnInverted = TestKind::LockOnInverted;

} // namespace

// Rows are stacked in this order, so cap0D lies above capEnterTop and keeps its caption.
// Digit 0 has read-out texts of its own so that every digit key is named.
// clang-format off
constexpr std::array<KeyCap, kCapCount> kKeyCaps = {{
//   name                block    left  top   w    h    align    caption        shift  key    test             read-out          with Shift
    {"cap1B",          Main,    1,    1,    23,  20,  Centre,  "Esc",         "",    0x1B,  Held,            "esc (1B)",       ""},
    {"cap70",          Main,    25,   1,    21,  20,  Centre,  "F1",          "",    0x70,  Held,            "F1 (70)",        ""},
    {"cap71",          Main,    47,   1,    21,  20,  Centre,  "F2",          "",    0x71,  Held,            "F2 (71)",        ""},
    {"cap72",          Main,    69,   1,    21,  20,  Centre,  "F3",          "",    0x72,  Held,            "F3 (72)",        ""},
    {"cap73",          Main,    91,   1,    21,  20,  Centre,  "F4",          "",    0x73,  Held,            "F4 (73)",        ""},
    {"cap74",          Main,    113,  1,    21,  20,  Centre,  "F5",          "",    0x74,  Held,            "F5 (74)",        ""},
    {"cap75",          Main,    135,  1,    21,  20,  Centre,  "F6",          "",    0x75,  Held,            "F6 (75)",        ""},
    {"cap76",          Main,    157,  1,    21,  20,  Centre,  "F7",          "",    0x76,  Held,            "F7 (76)",        ""},
    {"cap77",          Main,    179,  1,    21,  20,  Centre,  "F8",          "",    0x77,  Held,            "F8 (77)",        ""},
    {"cap78",          Main,    201,  1,    21,  20,  Centre,  "F9",          "",    0x78,  Held,            "F9 (78)",        ""},
    {"cap79",          Main,    223,  1,    22,  20,  Centre,  "F10",         "",    0x79,  Held,            "F10 (79)",       ""},
    {"cap7A",          Main,    246,  1,    22,  20,  Centre,  "F11",         "",    0x7A,  Held,            "F11 (7A)",       ""},
    {"cap7B",          Main,    269,  1,    22,  20,  Centre,  "F12",         "",    0x7B,  Held,            "F12 (7B)",       ""},
    {"cap2C",          Main,    292,  1,    24,  20,  Centre,  "PrSc",        "",    0x2C,  Held,            "PrtSc(2C)",      ""},
    {"cap2D",          Main,    317,  1,    23,  20,  Centre,  "Ins",         "",    0x2D,  Held,            "Insert(2D)",     ""},
    {"cap2E",          Main,    341,  1,    23,  20,  Centre,  "Del",         "",    0x2E,  Held,            "Delete(2E)",     ""},
    {"capFullHalf",    Main,    1,    22,   44,  20,  Left,    " full half",  "",    0xF3,  HeldInverted,    "",               ""},
    {"cap31",          Main,    46,   22,   21,  20,  Centre,  "1",           "!",   0x31,  Held,            "1 (31)",         "! (31)"},
    {"cap32",          Main,    68,   22,   21,  20,  Centre,  "2",           "\"",  0x32,  Held,            "2 (32)",         "\" (32)"},
    {"cap33",          Main,    90,   22,   21,  20,  Centre,  "3",           "#",   0x33,  Held,            "3 (33)",         "# (33)"},
    {"cap34",          Main,    112,  22,   21,  20,  Centre,  "4",           "$",   0x34,  Held,            "4 (34)",         "$ (34)"},
    {"cap35",          Main,    134,  22,   21,  20,  Centre,  "5",           "%",   0x35,  Held,            "5 (35)",         "% (35)"},
    {"cap36",          Main,    156,  22,   21,  20,  Centre,  "6",           "&&",  0x36,  Held,            "6 (36)",         "&& (36)"},
    {"cap37",          Main,    178,  22,   21,  20,  Centre,  "7",           "'",   0x37,  Held,            "7 (37)",         "' (37)"},
    {"cap38",          Main,    200,  22,   21,  20,  Centre,  "8",           "(",   0x38,  Held,            "8 (38)",         "( (38)"},
    {"cap39",          Main,    222,  22,   21,  20,  Centre,  "9",           ")",   0x39,  Held,            "9 (39)",         ") (39)"},
    {"cap30",          Main,    244,  22,   21,  20,  Centre,  "0",           "0",   0x30,  Held,            "0 (30)",         "0 (30)"},
    {"capBD",          Main,    266,  22,   21,  20,  Centre,  "-",           "=",   0xBD,  Held,            "- (BD)",         "= (BD)"},
    {"capDE",          Main,    288,  22,   21,  20,  Centre,  "^",           "~",   0xDE,  Held,            "^ (DE)",         "~ (DE)"},
    {"capDC",          Main,    310,  22,   21,  20,  Centre,  "\\",          "|",   0xDC,  Held,            "\\ (DC)",        "| (DC)"},
    {"cap08",          Main,    332,  22,   32,  20,  Centre,  "bksp",        "",    0x08,  Held,            "bksp (08)",      ""},
    {"cap09",          Main,    1,    43,   49,  20,  Left,    " Tab",        "",    0x09,  Held,            "tab (09)",       ""},
    {"cap51",          Main,    51,   43,   22,  20,  Centre,  "q",           "Q",   0x51,  Held,            "q (51)",         "Q (51)"},
    {"cap57",          Main,    74,   43,   22,  20,  Centre,  "w",           "W",   0x57,  Held,            "w (57)",         "W (57)"},
    {"cap45",          Main,    97,   43,   22,  20,  Centre,  "e",           "E",   0x45,  Held,            "e (45)",         "E (45)"},
    {"cap52",          Main,    120,  43,   22,  20,  Centre,  "r",           "R",   0x52,  Held,            "r (52)",         "R (52)"},
    {"cap54",          Main,    143,  43,   22,  20,  Centre,  "t",           "T",   0x54,  Held,            "t (54)",         "T (54)"},
    {"cap59",          Main,    166,  43,   22,  20,  Centre,  "y",           "Y",   0x59,  Held,            "y (59)",         "Y (59)"},
    {"cap55",          Main,    189,  43,   22,  20,  Centre,  "u",           "U",   0x55,  Held,            "u (55)",         "U (55)"},
    {"cap49",          Main,    212,  43,   22,  20,  Centre,  "i",           "I",   0x49,  Held,            "i (49)",         "I (49)"},
    {"cap4F",          Main,    235,  43,   22,  20,  Centre,  "o",           "O",   0x4F,  Held,            "o (4F)",         "O (4F)"},
    {"cap50",          Main,    258,  43,   22,  20,  Centre,  "p",           "P",   0x50,  Held,            "p (50)",         "P (50)"},
    {"capC0",          Main,    281,  43,   22,  20,  Centre,  "@",           "`",   0xC0,  Held,            "@ (C0)",         "` (C0)"},
    {"capDB",          Main,    304,  43,   22,  20,  Centre,  "[",           "{",   0xDB,  Held,            "[ (DB)",         "{ (DB)"},
    {"capEnterTop",       Main,    327,  43,   37,  20,  Centre,  "",            "",    0x0D,  Held,            "",               ""},
    {"cap0D",          Main,    336,  43,   28,  41,  Centre,  "Enter",       "",    0x0D,  Held,            "Enter (0D)",     ""},
    {"capF0",          Main,    1,    64,   58,  20,  Left,    " Caps Lock",  "",    0xF0,  LockOnInverted,  "capslock (F0)",  ""},
    {"cap41",          Main,    60,   64,   22,  20,  Centre,  "a",           "A",   0x41,  Held,            "a (41)",         "A (41)"},
    {"cap53",          Main,    83,   64,   22,  20,  Centre,  "s",           "S",   0x53,  Held,            "s (53)",         "S (53)"},
    {"cap44",          Main,    106,  64,   22,  20,  Centre,  "d",           "D",   0x44,  Held,            "d (44)",         "D (44)"},
    {"cap46",          Main,    129,  64,   22,  20,  Centre,  "f",           "F",   0x46,  Held,            "f (46)",         "F (46)"},
    {"cap47",          Main,    152,  64,   22,  20,  Centre,  "g",           "G",   0x47,  Held,            "g (47)",         "G (47)"},
    {"cap48",          Main,    175,  64,   22,  20,  Centre,  "h",           "H",   0x48,  Held,            "h (48)",         "H (48)"},
    {"cap4A",          Main,    198,  64,   22,  20,  Centre,  "j",           "J",   0x4A,  Held,            "j (4A)",         "J (4A)"},
    {"cap4B",          Main,    221,  64,   22,  20,  Centre,  "k",           "K",   0x4B,  Held,            "k (4B)",         "K (4B)"},
    {"cap4C",          Main,    244,  64,   22,  20,  Centre,  "l",           "L",   0x4C,  Held,            "l (4C)",         "L (4C)"},
    {"capBB",          Main,    267,  64,   22,  20,  Centre,  ";",           "+",   0xBB,  Held,            "; (BB)",         "+ (BB)"},
    {"capBA",          Main,    290,  64,   22,  20,  Centre,  ":",           "*",   0xBA,  Held,            ": (BA)",         "* (BA)"},
    {"capDD",          Main,    313,  64,   22,  20,  Centre,  "]",           "}",   0xDD,  Held,            "] (DD)",         "} (DD)"},
    {"cap10",          Main,    1,    85,   64,  20,  Left,    " Shift",      "",    0x10,  Held,            "shift (10)",     ""},
    {"cap5A",          Main,    66,   85,   22,  20,  Centre,  "z",           "Z",   0x5A,  Held,            "z (5A)",         "Z (5A)"},
    {"cap58",          Main,    89,   85,   22,  20,  Centre,  "x",           "X",   0x58,  Held,            "x (58)",         "X (58)"},
    {"cap43",          Main,    112,  85,   22,  20,  Centre,  "c",           "C",   0x43,  Held,            "c (43)",         "C (43)"},
    {"cap56",          Main,    135,  85,   22,  20,  Centre,  "v",           "V",   0x56,  Held,            "v (56)",         "V (56)"},
    {"cap42",          Main,    158,  85,   22,  20,  Centre,  "b",           "B",   0x42,  Held,            "b (42)",         "B (42)"},
    {"cap4E",          Main,    181,  85,   22,  20,  Centre,  "n",           "N",   0x4E,  Held,            "n (4E)",         "N (4E)"},
    {"cap4D",          Main,    204,  85,   22,  20,  Centre,  "m",           "M",   0x4D,  Held,            "m (4D)",         "M (4D)"},
    {"capBC",          Main,    227,  85,   22,  20,  Centre,  ",",           "<",   0xBC,  Held,            ", (BC)",         "< (BC)"},
    {"capBE",          Main,    250,  85,   22,  20,  Centre,  ".",           ">",   0xBE,  Held,            ". (BE)",         "> (BE)"},
    {"capBF",          Main,    273,  85,   22,  20,  Centre,  "/",           "?",   0xBF,  Held,            "/ (BF)",         "? (BF)"},
    {"capE2",          Main,    296,  85,   22,  20,  Centre,  "\\",          "_",   0xE2,  Held,            "\\ (E2)",        "_ (E2)"},
    {"cap26",          Main,    319,  85,   22,  20,  Centre,  "↑",           "",    0x26,  Held,            "↑ (26)",         ""},
    {"capRightShift",  Main,    342,  85,   22,  20,  Centre,  "Shift",       "",    0x10,  Held,            "",               ""},
    {"cap11",          Main,    1,    106,  51,  20,  Left,    " Ctrl",       "",    0x11,  Held,            "ctrl (11)",      ""},
    {"cap5B",          Main,    53,   106,  24,  20,  Centre,  "win",         "",    0x5B,  Held,            "win (5B)",       ""},
    {"cap12",          Main,    78,   106,  22,  20,  Centre,  "Alt",         "",    0x12,  Held,            "alt (12)",       ""},
    {"cap1D",          Main,    101,  106,  22,  20,  Centre,  "Hen",         "",    0x1D,  Held,            "muHen (1D)",     ""},
    {"cap20",          Main,    124,  106,  72,  20,  Centre,  "",            "",    0x20,  Held,            "space (20)",     ""},
    {"cap1C",          Main,    197,  106,  24,  20,  Centre,  "hen",         "",    0x1C,  Held,            "hen (1C)",       ""},
    {"capF2",          Main,    222,  106,  27,  20,  Centre,  "kana",        "",    0xF2,  LockOn,          "",               ""},
    {"cap5D",          Main,    250,  106,  21,  20,  Centre,  "П",           "",    0x5D,  Held,            "menu (5D)",      ""},
    {"capRightCtrl",   Main,    272,  106,  23,  20,  Centre,  "Ctrl",        "",    0x11,  Held,            "",               ""},
    {"cap25",          Main,    296,  106,  22,  20,  Centre,  "←",           "",    0x25,  Held,            "← (25)",         ""},
    {"cap28",          Main,    319,  106,  22,  20,  Centre,  "↓",           "",    0x28,  Held,            "↓ (28)",         ""},
    {"cap27",          Main,    342,  106,  22,  20,  Centre,  "→",           "",    0x27,  Held,            "→ (27)",         ""},
    {"cap90",          TenKey,  -5,   0,    68,  20,  Centre,  "Num Lk",      "",    0x90,  LockOn,          "NumLK(90)",      ""},
    {"cap6D",          TenKey,  64,   0,    32,  20,  Centre,  "-",           "",    0x6D,  Held,            "TK - (6D)",      ""},
    {"cap6A",          TenKey,  0,    21,   31,  20,  Centre,  "*",           "",    0x6A,  Held,            "TK * (6A)",      ""},
    {"cap6F",          TenKey,  32,   21,   31,  20,  Centre,  "/",           "",    0x6F,  Held,            "TK / (6F)",      ""},
    {"cap6B",          TenKey,  64,   21,   32,  20,  Centre,  "+",           "",    0x6B,  Held,            "TK + (6B)",      ""},
    {"cap21",          TenKey,  0,    42,   33,  20,  Centre,  "PgUp",        "",    0x21,  Held,            "PgUp (21)",      ""},
    {"cap67",          TenKey,  34,   42,   20,  20,  Centre,  "7",           "",    0x67,  Held,            "TK 7 (67)",      ""},
    {"cap68",          TenKey,  55,   42,   20,  20,  Centre,  "8",           "",    0x68,  Held,            "TK 8 (68)",      ""},
    {"cap69",          TenKey,  76,   42,   20,  20,  Centre,  "9",           "",    0x69,  Held,            "TK 9 (69)",      ""},
    {"cap22",          TenKey,  0,    63,   33,  20,  Centre,  "PgDn",        "",    0x22,  Held,            "PgDn (22)",      ""},
    {"cap64",          TenKey,  34,   63,   20,  20,  Centre,  "4",           "",    0x64,  Held,            "TK 4 (64)",      ""},
    {"cap65",          TenKey,  55,   63,   20,  20,  Centre,  "5",           "",    0x65,  Held,            "TK 5 (65)",      ""},
    {"cap66",          TenKey,  76,   63,   20,  20,  Centre,  "6",           "",    0x66,  Held,            "TK 6 (66)",      ""},
    {"cap23",          TenKey,  0,    84,   33,  20,  Centre,  "End",         "",    0x23,  Held,            "End (23)",       ""},
    {"cap61",          TenKey,  34,   84,   20,  20,  Centre,  "1",           "",    0x61,  Held,            "TK 1 (61)",      ""},
    {"cap62",          TenKey,  55,   84,   20,  20,  Centre,  "2",           "",    0x62,  Held,            "TK 2 (62)",      ""},
    {"cap63",          TenKey,  76,   84,   20,  20,  Centre,  "3",           "",    0x63,  Held,            "TK 3 (63)",      ""},
    {"cap24",          TenKey,  0,    105,  33,  20,  Centre,  "Home",        "",    0x24,  Held,            "Home (24)",      ""},
    {"cap60",          TenKey,  34,   105,  20,  20,  Centre,  "0",           "",    0x60,  Held,            "TK 0 (60)",      ""},
    {"cap6E",          TenKey,  55,   105,  19,  20,  Centre,  ".",           "",    0x6E,  Held,            "TK . (6E)",      ""},
    {"capKeypadEnter",         TenKey,  75,   105,  21,  20,  Centre,  "Ent",         "",    0x0D,  Held,            "",               ""},
}};

// Laid out as a mouse is: the buttons either side of the wheel, the tilts below them, then the
// thumb buttons. The wheel has no virtual-key code, so its read-outs name no code.
constexpr std::array<KeyCap, kMouseCapCount> kMouseCaps = {{
    {"capLeftButton",  Mouse,   1,    1,    21,  41,  Centre,  "L",           "",    kVkLeftButton,    Held, "lbutton (01)",  ""},
    {"capWheelUp",     Mouse,   23,   1,    20,  20,  Centre,  "↑",           "",    kVkWheelUp,       Held, "wheel up",      ""},
    {"capMiddleButton",Mouse,   23,   22,   20,  20,  Centre,  "M",           "",    kVkMiddleButton,  Held, "mbutton (04)",  ""},
    {"capRightButton", Mouse,   44,   1,    21,  41,  Centre,  "R",           "",    kVkRightButton,   Held, "rbutton (02)",  ""},
    {"capWheelLeft",   Mouse,   1,    43,   21,  20,  Centre,  "←",           "",    kVkWheelLeft,     Held, "wheel left",    ""},
    {"capWheelDown",   Mouse,   23,   43,   20,  20,  Centre,  "↓",           "",    kVkWheelDown,     Held, "wheel down",    ""},
    {"capWheelRight",  Mouse,   44,   43,   21,  20,  Centre,  "→",           "",    kVkWheelRight,    Held, "wheel right",   ""},
    {"capBackButton",  Mouse,   1,    64,   31,  20,  Centre,  "back",        "",    kVkBackButton,    Held, "xbutton1 (05)", ""},
    {"capForwardButton",Mouse,  33,   64,   32,  20,  Centre,  "fwd",         "",    kVkForwardButton, Held, "xbutton2 (06)", ""},
}};
// clang-format on

namespace {

// One row of the read-out order: a key code and the condition under which its text is written. The
// text is not stored here; resolve fetches it from kKeyCaps, so editing a cap's read-out column is
// enough to change the list.
struct Test {
    KeyCode key;
    // ValuePositive is used for 0xF0 alone and GoesDown for 0x11 and 0x10 alone; every other entry
    // in kReadoutOrder uses Held.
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
    // Walks kKeyCaps from the first row, so when several caps share a key the first one with a
    // read-out text wins. The mouse caps are not searched, so a mouse code placed in kReadoutOrder
    // would find no text and stop the build.
    for (const KeyCap& cap : kKeyCaps) {
        // The empty-text test skips a key's extra caps, whose read-out column is empty. For 0x0D,
        // capEnterTop comes first and is passed over, cap0D then supplies "Enter (0D)", and
        // capKeypadEnter, further down, is never reached. capRightShift and capRightCtrl come
        // after cap10 and cap11 and are likewise never reached.
        if (cap.key == test.key && !cap.readout.empty()) {
            // shiftText falls back to the plain text when the cap has no Shift read-out, so every
            // entry carries two non-empty texts. 0x31 gives "1 (31)" and "! (31)", 0x0D gives
            // "Enter (0D)" twice, and 0x30, whose cap spells out both texts, gives "0 (30)" twice.
            return {test.key, test.when, cap.readout,
                    cap.shiftReadout.empty() ? cap.readout : cap.shiftReadout};
        }
    }
    // Reached only when no cap of the key has a read-out text, for example an entry for 0xF2, the
    // kana cap, whose read-out column is empty. Because kReadoutList is constexpr, such an entry
    // stops the build instead of producing a blank line at run time.
    throw "read-out entry without a text"; // a compile error in a constant expression
}

// Turns kReadoutOrder into the full list during compilation. Entry i of the result comes from
// entry i of the order, so the rule that the last holding entry decides the text carries over
// unchanged.
constexpr std::array<ReadoutEntry, kReadoutCount> buildReadoutList()
{
    // Value-initialised so the array is complete inside a constant expression before each slot is
    // written. No slot keeps this initial value, because the loop covers every index below
    // kReadoutCount.
    std::array<ReadoutEntry, kReadoutCount> list{};
    // If kReadoutOrder were given fewer than kReadoutCount written entries, the rest would be
    // value-initialised to key 0 with Counts::Held. resolve finds no cap for key 0, so the build
    // would fail rather than leave blank entries.
    for (std::size_t i = 0; i < kReadoutCount; ++i) {
        // Each call scans at most the 106 rows of kKeyCaps, so building costs at most 100 × 106
        // comparisons, all done by the compiler.
        list[i] = resolve(kReadoutOrder[i]);
    }
    return list;
}

} // namespace

// Defined constexpr, so buildReadoutList runs during compilation and any key code in kReadoutOrder
// without a text stops the build. Other files reach the list through the header's extern
// declaration.
constexpr std::array<ReadoutEntry, kReadoutCount> kReadoutList = buildReadoutList();

// Linear search by name over kKeyCaps only, returning the first match. capIndex("cap1B") is 0 and
// capIndex("capEnterTop") is 44. A mouse cap name such as "capLeftButton" yields kCapCount,
// because kMouseCaps is not searched.
std::size_t capIndex(std::string_view name)
{
    // Up to 106 string comparisons per call, and nothing is cached between calls.
    for (std::size_t i = 0; i < kCapCount; ++i) {
        // string_view equality compares characters, so a name built at run time matches just as a
        // literal does. The match is case-sensitive.
        if (kKeyCaps[i].name == name) {
            return i;
        }
    }
    // kCapCount is one past the last valid index, so a caller must check for it before indexing
    // kKeyCaps.
    return kCapCount;
}

} // namespace qel
