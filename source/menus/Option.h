#pragma once

#include <string>

// One row of the options menu: the text it shows, the description on the menu's bottom line, and
// what accepting it does. Subclasses compute the row text from the save record.
class Option {
public:
    virtual ~Option() = default;

    // Does the entry's work; true when the menu must rebuild the entry's row from getDisplay().
    virtual bool press();
    // The row text as the save record stands now.
    virtual std::string updateDisplay();

    const std::string& getDisplay() const { return display; }
    const std::string& getDescription() const { return description; }

    std::string description;
    std::string display;

protected:
    Option() = default;
    explicit Option(std::string description) : description(std::move(description)) {}
    // Subclass constructors end with this: the row text reflects the save record from the start.
    void refreshDisplay() { display = updateDisplay(); }
};
