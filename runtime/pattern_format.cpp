// First plain version, to be replaced by the exact one.
#include "runtime/pattern_format.h"
#include <clocale>
#include <cstdio>
namespace runtime {
std::string formatFiveDecimals(double v, std::string_view sep) { char b[512]; snprintf(b, sizeof b, "%.5f", v); std::string s=b; while(s.back()=='0') s.pop_back(); if(s.back()=='.') s.pop_back(); if (s=="-0") s="0"; auto p=s.find('.'); if(p!=std::string::npos) s.replace(p,1,sep); return s; }
std::string localeDecimalSeparator() { return std::localeconv()->decimal_point; }
}
