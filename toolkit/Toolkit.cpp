// The game toolkit: module registry, bootstrap, event bus, storage and the small services.
