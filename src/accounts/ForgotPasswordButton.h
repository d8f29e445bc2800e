#pragma once
// The welcome screen's "Forgot your password?": asks for the user name and the account's
// e-mail address and has the service mail a password there.
#include "core/shell/Widget.h"

namespace zubrel {

class ForgotPasswordButton final : public Widget {
  public:
    ForgotPasswordButton(App& app, const WidgetSpec& spec);

  private:
    void ask();
    void nameAnswered(const DialogAnswer& answer);
    void emailAnswered(const DialogAnswer& answer);
};

}  // namespace zubrel
