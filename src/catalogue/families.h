// The catalogue tables of the seven families (components 2 up), one source file each.
#pragma once
#include <span>

#include "catalogue/catalogue.h"

namespace bj::catalogue {
std::span<const Row> family1Rows();
std::span<const Row> family2Rows();
std::span<const Row> family3Rows();
std::span<const Row> family4Rows();
std::span<const Row> family5Rows();
std::span<const Row> family6Rows();
std::span<const Row> family7Rows();
}  // namespace bj::catalogue
