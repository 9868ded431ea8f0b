#pragma once
#include "TClientInterface.h"
#include "stdString.h"

// The backgammon rooms and tables browser.
class TBgTables : public TClientInterface {
public:
    // parameter: the user's own login, as the host passes it.
    explicit TBgTables(const char* parameter);
    void Create() override {}
    void GetName(char* buffer, int size) override;

private:
    stdString m_Parameter;
};
