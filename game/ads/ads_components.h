// Registers the ads layer's components by the names the scene data use.
#pragma once

void RegisterAdsComponents();
