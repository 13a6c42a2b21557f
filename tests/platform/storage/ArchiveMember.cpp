// The one ordinary member of the test archive that carries a resource; nothing calls it.
int StorageTestArchiveMember()
{
    return 1;
}
