#pragma once
// The incoming invoices the incoming-invoice forms are tested on: one
// supplier entity reached both as a customer (CLIENTE) and as a supplier
// (FORNECEDOR), a carrier, a nature of operation, items, titles and an
// observation, with values that are not round.
#include "tests/layouts/LayoutFixture.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <memory>

namespace zelta::test {

// The test database's session, with every statement containing `trecho`
// refused as a lost server connection would refuse it.
class ConexaoComFalha : public db::Connection {
public:
    ConexaoComFalha(db::Connection& base, QString trecho) : base_(base), trecho_(std::move(trecho)) {}
    db::Result execute(const QString& sql, db::Params& params) override {
        confere(sql);
        return base_.execute(sql, params);
    }
    using db::Connection::execute;
    bool query(const QString& sql, db::Params& params, db::RowSink& sink) override {
        confere(sql);
        return base_.query(sql, params, sink);
    }
    bool inTransaction() const override { return base_.inTransaction(); }
    void startTransaction() override { base_.startTransaction(); }
    void commit() override { base_.commit(); }
    void rollback() override { base_.rollback(); }
    db::SessionState& session() override { return base_.session(); }

private:
    void confere(const QString& sql) const {
        if (sql.contains(trecho_, Qt::CaseInsensitive))
            throw db::DatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"), 3113);
    }
    db::Connection& base_;
    QString trecho_;
};

class NotaEntradaTest : public LayoutTest {
protected:
    using LayoutTest::LayoutTest;
    void SetUp() override;

    // Invoice `seq` of the company, supplier 7701, carrier 7702 (none when `transportadora` is false).
    void nota(int seq, int empresa, int numero, bool transportadora = true);
    void item(int nota, int seq, const QString& descricao, double quantidade, const QString& unidade,
              double unitario, double total, double aliquota);
    // `n` items "ITEM 01".."ITEM nn" of 1,250 x 23,47 = 29,34 each (the
    // first sorts first); the invoice's totals follow them.
    void itens(int nota, int n);
    void parcela(int nota, int seq, const QString& numero, const QDate& vencimento, double valor);
    void parcelas(int nota, int n);
    void observacao(int nota, const QString& texto);
    void valorTotal(int nota, double valor);
    QString marca(int nota);
    // A text of `n` letters A..Z repeated, so that every piece is told apart.
    static QString letras(int n);
    // The page's picture beside the test program (artifacts/layouts).
    void guarda(int pagina, const QString& nome);
    // The printed pages against the golden file; on a difference the pages
    // printed are kept beside the test program as <nome>.actual.
    void confere(const QString& nome);
    // Characters `n` from column `c` (from 1) of a line of a page.
    QString em(int pagina, int linha, int c, int n);

    // From here on the library's session refuses the read of an invoice's company.
    void falhaLeituraEmpresa();

    print::RDprint impressora;
    std::unique_ptr<ConexaoComFalha> falha;
};

} // namespace zelta::test
