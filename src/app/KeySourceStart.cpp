// The helper starts before the window since it may ask for a password; X11's connection waits for
// the picture, as its round trips would otherwise come before it.
#include "KeySourceStart.h"

#include "DeferredKeySource.h"
#include "DeviceKeySource.h"
#include "ErrorText.h"
#include "X11Display.h"
#include "X11KeySource.h"

#include <cstdlib>

namespace qel {

namespace {

KeySourceStart x11Keys()
{
    auto keys = std::make_unique<DeferredKeySource>(
        [] { return std::make_unique<X11KeySource>(qtX11DisplayName()); });
    DeferredKeySource* deferred = keys.get();
    return {std::move(keys), [deferred] { deferred->start(); }, [](auto) {}};
}

KeySourceStart deviceKeys(const CommandLine& options, MessageBoxes& messages)
{
    const KeysHelperCommand command = !options.keysHelper.empty()
                                          ? KeysHelperCommand{QString::fromStdString(options.keysHelper),
                                                              {QString::fromStdString(protocolArgument())},
                                                              false,
                                                              {}}
                                          : keysHelperCommand(findKeysHelper());
    if (!command.problem.isEmpty()) {
        messages.showError(nullptr, errorBoxText(command.problem));
    }
    auto keys = std::make_unique<DeviceKeySource>(command);
    DeviceKeySource* devices = keys.get();
    return {std::move(keys), [] {},
            [devices](std::function<void(const QString&)> report) {
                devices->setFailureHandler(std::move(report));
            }};
}

} // namespace

KeySourceStart makeKeySource(const CommandLine& options, MessageBoxes& messages)
{
    const KeySourceKind kind =
        chooseKeySource(options.keys, std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
    return kind == KeySourceKind::Devices ? deviceKeys(options, messages) : x11Keys();
}

} // namespace qel
