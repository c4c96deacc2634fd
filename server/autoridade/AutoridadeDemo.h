#pragma once
#include "server/autoridade/SefazNFeDouble.h"

#include <QList>
#include <QString>

namespace zelta::db {
class Connection;
}

namespace zelta::netdoubles {

// The demo's tax authority: the SEFAZ double on 127.0.0.1, answering as a
// state's homologation services do (current time, the state of each
// request), and the fiscal components' own ini files that point a plant's
// components at it, as an installation points them at its state's services.
// The components reach it through their ordinary server list and SOAP calls.
class AutoridadeDemo {
public:
    // Starts the services and writes, into `pasta` (created when missing),
    // the server list "servidores.ini" for the state `uf` and the ini files
    // "nfeConfig.ini", "cteConfig.ini" and "mdfeConfig.ini" (homologation,
    // the documents' files in "<pasta>/xml/"). The verifiers check the
    // signatures of batches and events (none when empty). Raises
    // zelta::Exception when a file cannot be written.
    AutoridadeDemo(const QString& pasta, const QString& uf, SefazNFeDouble::Verificador verificaNotas = nullptr,
                   SefazNFeDouble::Verificador verificaEventos = nullptr);

    // Makes the company's authorised NF-e (situation "A" with a key and a
    // protocol) the authority's own, as if it had authorised them; returns
    // how many. A note it does not hold cannot be cancelled there.
    int conheceAutorizadas(db::Connection& conexao, int empresa);

    // Makes the company's authorised CT-e and MDF-e (with a key and a
    // protocol) the authority's own, so that they can be cancelled or closed
    // there and their situation is found; returns how many.
    int conheceTransportes(db::Connection& conexao, int empresa);

    // Makes the suppliers' NF-e of the incoming notes `autorizadas` and
    // `canceladas` (ZELTA_MAT.NOTA_ENTRADA keys) known to the authority as
    // authorised, or authorised and later cancelled, as a situation query
    // finds them; returns how many keys it holds. Notes without a key are
    // left out.
    int conheceNotasEntrada(db::Connection& conexao, const QList<int>& autorizadas, const QList<int>& canceladas);

    const QString& pasta() const { return pasta_; }
    SefazNFeDouble& sefaz() { return sefaz_; }

private:
    QString pasta_;
    SefazNFeDouble sefaz_;
};

} // namespace zelta::netdoubles
