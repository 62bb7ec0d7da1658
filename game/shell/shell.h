// PENDING
#pragma once
