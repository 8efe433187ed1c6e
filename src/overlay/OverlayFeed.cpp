// The window's own refreshes decide what is lit and named; the page only paints what it is told.
#include "OverlayFeed.h"

#include "History.h"
#include "KeyTable.h"
#include "KeyboardRefresh.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace qel {

namespace {

QString text(std::string_view view)
{
    // Converts from UTF-8, then collapses each doubled ampersand, so "R&&D" becomes "R&D".
    QString shown = QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    shown.replace(QStringLiteral("&&"), QStringLiteral("&")); // as the caps show it
    return shown;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

template <std::size_t N>
QJsonArray indices(const std::bitset<N>& bits)
{
    // Lists the positions of set bits in rising order: bits 0 and 3 set give [0,3], and no bits
    // set give an empty array.
    QJsonArray list;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i]) {
            list.append(static_cast<int>(i));
        }
    }
    return list;
}

QString blockName(Block block)
{
    switch (block) {
    case Block::Main:
        return QStringLiteral("main");
    case Block::TenKey:
        return QStringLiteral("tenkey");
    case Block::Mouse:
        return QStringLiteral("mouse");
    }
    // Reached only for a value outside the three named blocks, which gives an empty name.
    return {};
}

template <std::size_t N>
QJsonArray capList(const std::array<KeyCap, N>& caps)
{
    QJsonArray list;
    for (const KeyCap& cap : caps) {
        list.append(QJsonObject{
            {QStringLiteral("name"), text(cap.name)},
            {QStringLiteral("block"), blockName(cap.block)},
            {QStringLiteral("left"), cap.left},
            {QStringLiteral("top"), cap.top},
            {QStringLiteral("width"), cap.width},
            {QStringLiteral("height"), cap.height},
            {QStringLiteral("alignLeft"), cap.align == Align::Left},
            {QStringLiteral("caption"), text(cap.caption)},
            {QStringLiteral("shiftCaption"), text(cap.shiftCaption)},
        });
    }
    return list;
}

} // namespace

bool OverlayFeed::refresh(const KeySnapshot& keys, Time now)
{
    // Names come from the change between the last snapshot and this one, and are appended until
    // takeHistory drains them. m_previous keeps the raw keys, not the tap-lit copy, so each tap is
    // named once.
    for (Pressed& pressed : pressedNames(m_previous, keys)) {
        m_pressed.push_back(std::move(pressed));
    }
    m_previous = keys;

    // The tap is noted before lighting. Lighting works on a copy, so tap-lit caps reach only the
    // painted view, while the readouts below still read the raw keys.
    m_tapLight.note(keys, now);
    KeySnapshot shown = keys;
    m_tapEnds = m_tapLight.light(shown, now);
    KeyboardView view;
    constexpr Color kLit = 1;
    // With kLit passed as the lit colour, a cap counts as lit exactly when its colour comes back
    // equal to kLit.
    refreshKeyboard(shown, kLit, 0, view);
    std::bitset<256> capsLit;
    for (std::size_t i = 0; i < kCapCount; ++i) {
        capsLit[i] = view.colors[i] == kLit;
    }
    std::bitset<16> mouseLit;
    for (std::size_t i = 0; i < kMouseCapCount; ++i) {
        mouseLit[i] = view.mouseColors[i] == kLit;
    }
    // Shift is read from the shown copy, so the captions follow what is painted.
    const bool shift = shown.held(kVkShift);

    // The two readouts keep separate latches, one without the mouse and one with it, and each call
    // carries its own latches forward.
    const ReadoutResult keysOnly = refreshReadout(keys, m_keysLatches, false);
    m_keysLatches = keysOnly.latches;
    const ReadoutResult withMouse = refreshReadout(keys, m_mouseLatches, true);
    m_mouseLatches = withMouse.latches;
    bool changed = capsLit != m_capsLit || mouseLit != m_mouseLit || shift != m_shift;
    // A missing text leaves the last readout in place and does not count as a change.
    if (keysOnly.text && *keysOnly.text != m_readout) {
        m_readout = std::string(*keysOnly.text);
        changed = true;
    }
    if (withMouse.text && *withMouse.text != m_readoutWithMouse) {
        m_readoutWithMouse = std::string(*withMouse.text);
        changed = true;
    }
    // These are stored only after comparing, so the next refresh compares against this one.
    m_capsLit = capsLit;
    m_mouseLit = mouseLit;
    m_shift = shift;
    return changed;
}

bool OverlayFeed::setPaused(bool paused)
{
    // Pausing rebuilds the tap light with its same minimum and drops names not yet taken. The
    // result says only whether the pause flag flipped.
    const bool changed = paused != m_paused;
    m_paused = paused;
    if (paused) {
        m_tapLight = TapLight(m_tapLight.minimum()); // no tap from before the pause lights into it
        m_pressed.clear();
    }
    return changed;
}

QByteArray OverlayFeed::stateMessage() const
{
    return compact(QJsonObject{
        {QStringLiteral("t"), QStringLiteral("state")},
        {QStringLiteral("paused"), m_paused},
        {QStringLiteral("lit"), indices(m_capsLit)},
        {QStringLiteral("mouseLit"), indices(m_mouseLit)},
        {QStringLiteral("shift"), m_shift},
        {QStringLiteral("readout"), text(m_readout)},
        {QStringLiteral("readoutMouse"), text(m_readoutWithMouse)},
    });
}

std::vector<QByteArray> OverlayFeed::takeHistory()
{
    std::vector<QByteArray> messages;
    // Turns each pending name into its own message, oldest first, and empties the list so the next
    // call gives only newer ones.
    for (const Pressed& pressed : m_pressed) {
        messages.push_back(compact(QJsonObject{
            {QStringLiteral("t"), QStringLiteral("pressed")},
            {QStringLiteral("name"), QString::fromStdString(pressed.name)},
            {QStringLiteral("mouse"), pressed.mouse},
        }));
    }
    m_pressed.clear();
    return messages;
}

QByteArray OverlayFeed::lookMessage(const OverlayLook& look)
{
    return compact(QJsonObject{
        {QStringLiteral("t"), QStringLiteral("look")},
        {QStringLiteral("held"), look.held},
        {QStringLiteral("resting"), look.resting},
        {QStringLiteral("capText"), look.capText},
        {QStringLiteral("window"), look.window},
        {QStringLiteral("face"), look.face},
        {QStringLiteral("pixels"), look.pixels},
        {QStringLiteral("readout"), look.readout},
        {QStringLiteral("readoutText"), look.readoutText},
    });
}

QByteArray OverlayFeed::layoutJson()
{
    // The tenkey block's left of 365 equals the main block's width, so the tenkey sits just right
    // of the main block. The mouse block's size comes from the shared constants.
    return compact(QJsonObject{
        {QStringLiteral("caps"), capList(kKeyCaps)},
        {QStringLiteral("mouseCaps"), capList(kMouseCaps)},
        {QStringLiteral("blocks"),
         QJsonObject{
             {QStringLiteral("main"),
              QJsonObject{{QStringLiteral("width"), 365}, {QStringLiteral("height"), 127}}},
             {QStringLiteral("tenkey"), QJsonObject{{QStringLiteral("left"), 365},
                                                    {QStringLiteral("top"), 1},
                                                    {QStringLiteral("width"), 97},
                                                    {QStringLiteral("height"), 126}}},
             {QStringLiteral("mouse"), QJsonObject{{QStringLiteral("width"), kMouseBlockWidth},
                                                   {QStringLiteral("height"), kMouseBlockHeight}}},
             {QStringLiteral("compact"),
              QJsonObject{{QStringLiteral("width"), 198}, {QStringLiteral("height"), 51}}},
         }},
    });
}

} // namespace qel
