#pragma once
// Puts the layers in their places: the databases and the first save of a project behind
// the persistence, and the project manager, the web-service client and the updater, which
// the shell reaches only through its own interfaces.

void InstallAppModules();
