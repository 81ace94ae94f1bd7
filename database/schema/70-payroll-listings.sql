-- Payroll listings and SEFIP: tables (each whole, with every column the
-- reports added).

-- ===================================================================
-- Fixed events: the events a contract is paid every payroll, with their
-- reference and value, from one competence to another (COMPETFINAL null:
-- still in force); CODIGOOUTEMP the other company the event is charged to.
CREATE TABLE EVENTOFIXO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  SEQ                INTEGER DEFAULT 1 NOT NULL,
  REFEREVENTO        NUMERIC(18,2) DEFAULT 0,
  VALOREVENTO        NUMERIC(18,2) DEFAULT 0,
  COMPETINICIAL      DATE NOT NULL,
  COMPETFINAL        DATE,
  CODIGOOUTEMP       INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOEVENTO, SEQ)
);
