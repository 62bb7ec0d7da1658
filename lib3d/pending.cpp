// PENDING: placeholder so the library links before its modules exist; the 3D
// library helpers delete this file.
