#pragma once
// The file name extensions an imaging codec says it reads, as one text: Windows writes
// them separated by commas (".tiff,.tif"), Wine by semicolons for some (".tif;.tiff");
// blanks around each are dropped, and so are empty ones.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

std::vector<std::string> split_extension_list(std::string_view list);

}  // namespace quorvane
