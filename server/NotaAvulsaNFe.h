#pragma once
// The NF-e of a stand-alone outgoing note, which the database writes from the
// note when it is closed (see NotaAvulsaNFe.cpp).
#include "platform/db/Connection.h"

#include <QVariant>

namespace zelta::server {

// Whether the note is one whose company issues it as an NF-e: a stand-alone
// note not printed by hand, of a company that uses NF-e, not a service note.
bool notaAvulsaTemNFe(db::Connection& conexao, const QVariant& nota);

// Writes the NF-e row of stand-alone note `nota` (a new one, or the one still
// in typing again) with its items, taxes, instalments, payment and key, and
// links it to the note; answers its id (null for a note without NF-e). An NF-e
// sent already is left as it is.
QVariant geraNFeNotaAvulsa(db::Connection& conexao, const QVariant& nota);

// The note's freight over its items by their values, in cents (the last item
// takes the rest), into their VALOR_FRETE.
void rateiaFreteNotaAvulsa(db::Connection& conexao, const QVariant& nota);

// The instalments and payment of the note's NF-e in typing, from its titles.
void atualizaCobrancaNFeAvulsa(db::Connection& conexao, const QVariant& nota);

} // namespace zelta::server
