#pragma once
// The base of everything a form owns: named, and told when the form's description has
// been read ("loaded").
#include <string>

namespace quorvane::ui {

class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return name_; }
    virtual void loaded() {}

private:
    std::string name_;
};

}  // namespace quorvane::ui
