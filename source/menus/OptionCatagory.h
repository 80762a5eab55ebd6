#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/Option.h"

// A named list of option entries: one row of the options menu's top level.
class OptionCatagory {
public:
    OptionCatagory(std::string name, std::vector<std::shared_ptr<Option>> options);

    const std::string& getName() const { return _name; }
    const std::vector<std::shared_ptr<Option>>& getOptions() const { return _options; }

    void addOption(std::shared_ptr<Option> option);
    // Removes the first occurrence of the entry.
    void removeOption(const std::shared_ptr<Option>& option);

private:
    std::vector<std::shared_ptr<Option>> _options;
    std::string _name = "New Catagory";
};
