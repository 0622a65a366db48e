#include "app/lunation_pass.h"
