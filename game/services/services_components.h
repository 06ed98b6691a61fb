// Registers the services layer's components by the names the scene data use.
#pragma once

void RegisterServicesComponents();
