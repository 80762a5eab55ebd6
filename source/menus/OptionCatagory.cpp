/*
 * Keeps an ordered list of shared option entries under one name; removal compares pointers, so
 * only the same object matches, and an absent entry changes nothing.
 */
#include "menus/OptionCatagory.h"

#include <algorithm>

OptionCatagory::OptionCatagory(std::string name, std::vector<std::shared_ptr<Option>> options)
    : _options(std::move(options)), _name(std::move(name)) {}

void OptionCatagory::addOption(std::shared_ptr<Option> option) { _options.push_back(std::move(option)); }

void OptionCatagory::removeOption(const std::shared_ptr<Option>& option) {
    const auto it = std::find(_options.begin(), _options.end(), option);
    if (it != _options.end()) _options.erase(it);
}
