#include "eclipse/eclipse_candidate.h"
