// PENDING: mesh writers (owned by the models helper).
#pragma once
