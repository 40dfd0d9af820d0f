#pragma once
// One buff and the level from which it unlocks.
class BuffData {
public:
    int id = 0;
    int unlockLevel = 0;

    bool operator==(const BuffData&) const = default;
};
