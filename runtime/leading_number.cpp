// First plain version, to be replaced by the exact one.
#include "runtime/leading_number.h"
#include <cstdlib>
#include <cmath>
#include <string>
namespace runtime {
std::optional<double> readLeadingNumber(std::string_view text) {
  std::string s; for (char c : text) if (c!=' '&&c!='\t'&&c!='\n') s+=c;
  std::string t; size_t i=0; if (i<s.size()&&(s[i]=='+'||s[i]=='-')) t+=s[i++];
  bool dot=false; for(;i<s.size();++i){ if(isdigit((unsigned char)s[i])) t+=s[i]; else if(s[i]=='.'&&!dot){dot=true;t+=s[i];} else break;}
  double v = strtod(t.c_str(), nullptr); if (std::isinf(v)) return std::nullopt; return v; }
}
