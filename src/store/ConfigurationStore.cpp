/*
 * Holds the one definition of the shared store pointer.
 */
#include "store/ConfigurationStore.h"

TConfigurationStore* dmKonfig = nullptr;
