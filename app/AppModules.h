#pragma once
// Puts the layers above the shell in their places: the project manager, the web-service
// client and the updater, which the shell reaches only through its own interfaces.

void InstallAppModules();
