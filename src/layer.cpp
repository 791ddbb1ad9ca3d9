// Every layer library holds this file, so that a layer whose rules are still
// to come builds as a library like the others.
namespace mizor {}
