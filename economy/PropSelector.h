#pragma once
// What the shop asks of the prop slot that opened it: whether its prop is chosen for the coming level, and to
// choose it. The level information screen's slots (SelectPropControl) answer.
class PropSelector {
public:
    virtual bool isSelected() const = 0;
    virtual void click_select() = 0;

protected:
    ~PropSelector() = default;
};
