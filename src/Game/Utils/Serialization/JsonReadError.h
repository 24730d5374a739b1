#pragma once
// A JSON text that does not fit the record it is read into: a value of the wrong type, a number
// out of range, an unknown enumeration name. The message names the member path.

#include <stdexcept>
#include <string>

namespace Game::Utils::Serialization {

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Game::Utils::Serialization
