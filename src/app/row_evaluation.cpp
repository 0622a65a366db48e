#include "app/row_evaluation.h"
