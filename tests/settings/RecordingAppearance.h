// An appearance target that writes down every value it is given, in order.
#pragma once

#include "Appearance.h"
#include "ColorText.h"

#include <string>
#include <vector>

namespace qel::test {

// Records each setter call as a "name value" string, with colours written by colorToText, so tests
// can compare the whole sequence; appearance() hands out values, so the code under test writes
// into the same Appearance the test inspects.
class RecordingAppearance final : public AppearanceTarget {
public:
    Appearance& appearance() override { return values; }
    void setWindowColor(Color color) override { add("window", color); }
    void setWindowFontColor(Color color) override { add("windowFont", color); }
    void setWindowFontFace(const std::string& face) override { calls.push_back("face " + face); }
    void setWindowFontSize(int points) override { calls.push_back("size " + std::to_string(points)); }
    void setTitleColor(Color color) override { add("title", color); }
    void setTitleFontColor(Color color) override { add("titleFont", color); }
    void setTitleButtonFontColor(TitleButton button, Color color) override
    {
        // The name is chosen by the button's numeric value, so these four entries follow the order
        // of TitleButton's values.
        constexpr const char* kNames[] = {"closeButtonFont", "viewButtonFont", "tenKeyButtonFont",
                                          "optionsButtonFont"};
        add(kNames[static_cast<std::size_t>(button)], color);
    }
    void setReadoutColor(Color color) override { add("readout", color); }
    void setReadoutFontColor(Color color) override { add("readoutFont", color); }
    // Both cap colours are recorded as values holds them at the moment of the call, held first and
    // resting second.
    void capColorsChanged() override
    {
        calls.push_back("keys " + colorToText(values.heldCapColor) + " " +
                        colorToText(values.restingCapColor));
    }

    Appearance values;
    std::vector<std::string> calls;

private:
    void add(const std::string& what, Color color) { calls.push_back(what + " " + colorToText(color)); }
};

} // namespace qel::test
