#include "receivables/NotaFaturadaAberta.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace zelta {

namespace {

// The windows of one kind alive now; several may be (a list of the invoices
// and the one the stand-alone invoices keep for printing).
class Janelas {
public:
    void registra(QObject* janela) {
        if (!janela) {
            janelas_.clear();
            return;
        }
        limpa();
        if (!janelas_.contains(janela)) janelas_.append(janela);
    }
    bool existe() {
        limpa();
        return !janelas_.isEmpty();
    }

private:
    void limpa() {
        janelas_.removeIf([](const QPointer<QObject>& j) { return j.isNull(); });
    }
    QList<QPointer<QObject>> janelas_;
};

Janelas& listas() {
    static Janelas j;
    return j;
}

Janelas& detalhes() {
    static Janelas j;
    return j;
}

} // namespace

void RegistraNotaFaturadaAberta(QObject* janela) { listas().registra(janela); }

bool NotaFaturadaAberta() { return listas().existe(); }

void RegistraDetalheNotaFaturadaAberto(QObject* janela) { detalhes().registra(janela); }

bool DetalheNotaFaturadaAberto() { return detalhes().existe(); }

} // namespace zelta
