// Names parameterised test cases after their "what" field, so a failure names the case it broke.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace qel::test {

struct NameFromWhat {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    }
};

} // namespace qel::test
