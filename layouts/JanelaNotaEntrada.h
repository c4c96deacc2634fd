#pragma once
// What the incoming-invoice layouts read of the list window that prints an
// invoice: its invoice list query Q_Nota_Entrada standing on the row being
// printed (with whatever the clerk changed and has not saved yet) and the
// rural property chosen for the print. Header-only, so that the windows need
// no link to the layouts. The earlier list window (TF_Nota_Entrada) also
// registers itself while it exists: the numbering forms reach it that way,
// whatever window printed.
#include "platform/db/Query.h"

#include <QObject>
#include <optional>

namespace zelta::layouts {

class JanelaNotaEntrada {
public:
    virtual ~JanelaNotaEntrada() = default;
    // The window's invoice list query (Q_Nota_Entrada).
    virtual db::Query& ListaNotasEntrada() = 0;
    // The rural property chosen for the current print (id_propriedade); 0: none.
    virtual double IdPropriedade() const = 0;
};

// The owner argument as an incoming-invoice list window; nullptr for any other owner.
inline JanelaNotaEntrada* JanelaNotaEntradaDoDono(QObject* owner) { return dynamic_cast<JanelaNotaEntrada*>(owner); }

namespace detalhe_janela_entrada {
inline JanelaNotaEntrada*& global() {
    static JanelaNotaEntrada* janela = nullptr;
    return janela;
}
} // namespace detalhe_janela_entrada

// The earlier list window registers itself when created and withdraws when
// destroyed, so a freed window is never reached.
inline void RegistraJanelaNotaEntradaGlobal(JanelaNotaEntrada* janela) { detalhe_janela_entrada::global() = janela; }
inline void RetiraJanelaNotaEntradaGlobal(JanelaNotaEntrada* janela) {
    if (detalhe_janela_entrada::global() == janela) detalhe_janela_entrada::global() = nullptr;
}
// The window the numbering forms read and number: the open earlier list
// window; without one, the owner when it is an incoming-invoice list; else none.
inline JanelaNotaEntrada* JanelaNotaEntradaNumeracao(QObject* owner) {
    if (JanelaNotaEntrada* j = detalhe_janela_entrada::global()) return j;
    return JanelaNotaEntradaDoDono(owner);
}

// The window's list query when it stands on this invoice; nullptr otherwise
// (another row, closed, empty, or no window): a layout then reads the
// printed invoice alone and touches no row.
inline db::Query* LinhaDaNota(JanelaNotaEntrada* janela, double nota) {
    if (!janela) return nullptr;
    db::Query& q = janela->ListaNotasEntrada();
    if (!q.active() || q.isEmpty()) return nullptr;
    const db::Field* f = q.findField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    if (!f || f->isNull() || f->asFloat() != nota) return nullptr;
    return &q;
}

// A number field of that row (a null reads as 0); nothing without the row or the field.
inline std::optional<double> NumeroDaLinha(db::Query* linha, const char* campo) {
    if (!linha) return std::nullopt;
    const db::Field* f = linha->findField(QString::fromLatin1(campo));
    if (!f) return std::nullopt;
    return f->isNull() ? 0.0 : f->asFloat();
}

// The party of the owner's row as the invoice queries bind it: the customer
// code and the carrier of the row standing on this invoice (a null reads as
// 0); null values, which the queries read as the invoice's own, without that row.
struct PartesDaLinha {
    QVariant codigoCliente;
    QVariant transportadora;
};
inline PartesDaLinha PartesDaLinhaDoDono(QObject* owner, double nota) {
    db::Query* linha = LinhaDaNota(JanelaNotaEntradaDoDono(owner), nota);
    auto valor = [linha](const char* campo) {
        const std::optional<double> v = NumeroDaLinha(linha, campo);
        return v ? QVariant(*v) : QVariant();
    };
    return {valor("CODIGO_CLIENTE"), valor("SEQUENCIAL_TRANSPORTADORA")};
}

} // namespace zelta::layouts
