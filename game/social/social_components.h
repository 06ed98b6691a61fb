// Registers the social layer's components with the component registry.
#pragma once

void RegisterSocialComponents();
