// The layout tables of both windows, as data.

#include "toolkit/layout.h"
#include "windows/form1_layout.h"
#include "windows/form2_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Ids come from the windows' design; names are how the code finds a control.
TEST(FormLayouts, IdsAndNamesAreUniqueWithinEachWindow) {
    struct Case { const char* window; const toolkit::WindowLayout& layout; };
    for (const Case c : {Case{"Form1", windows::form1Layout}, Case{"Form2", windows::form2Layout}}) {
        std::set<int> ids;
        std::set<std::string> names;
        for (const toolkit::Control& row : c.layout.controls) {
            EXPECT_TRUE(ids.insert(row.id).second) << c.window << ": id " << row.id << " again, at " << row.name;
            EXPECT_TRUE(names.insert(row.name).second) << c.window << ": " << row.name << " again";
        }
        EXPECT_FALSE(ids.empty()) << c.window;
    }
}

}  // namespace
