#pragma once
// The difference step of a resource update: which entries of the remote manifest are fetched.

#include <set>
#include <string>
#include <vector>

#include "config/VersionData.h"

// The remote entries to download, in file order, each with its url set to `url`: those the local
// manifest lacks, has without a tag or with another tag, those named in `damaged`, and
// "mainbundle" and "relation.txt" whatever their tags say. Linear in the entries.
std::vector<ABData> ChangedEntries(const ABDictionary& local, const ABDictionary& remote,
                                   const std::set<std::string>& damaged, const std::string& url);
