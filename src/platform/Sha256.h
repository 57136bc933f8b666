#pragma once

#include <string>
#include <string_view>

// SHA-256 of a byte string as lower-case hex. Used to keep table passwords
// out of the database files: a file stores only a salted digest.
std::string Sha256Hex(std::string_view data);
